# Read by ctest after the discovered tests: every test gets one label, so `ctest -L unit` runs the
# quick ones, `-L scenario` the whole-game runs and `-L window` the tests in a real window.
foreach(t IN LISTS refugio_tests_TESTS)
  if(t MATCHES "^([A-Za-z]+/)?(Autoplay[A-Za-z]*|Content)\\.")
    set_tests_properties("${t}" PROPERTIES LABELS scenario)
  elseif(t MATCHES "^GuiSmoke\\.")
    set_tests_properties("${t}" PROPERTIES LABELS window)
  else()
    set_tests_properties("${t}" PROPERTIES LABELS unit)
  endif()
endforeach()
