# The web page: the game linked as index.{html,js,wasm} with its content packed into index.data,
# into REFUGIO_SITE_DIR (build-web/site). The pictures and sounds come from host builds of the
# generators (REFUGIO_HOST_TOOLS, built by scripts/build-web.sh); the fonts from Debian's packages.
# The Chinese, Japanese and Korean font is most of the page's data and few players need it at the
# start: it lies beside the page and web/page_fonts.js fetches it into the packed fonts' folder.
set(site ${REFUGIO_SITE_DIR})
set(pack ${CMAKE_BINARY_DIR}/pack)
set(packedFonts /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(laterFonts /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
foreach(f ${packedFonts} ${laterFonts})
  if(NOT EXISTS ${f})
    message(FATAL_ERROR "${f} is missing: apt-get install fonts-dejavu-core fonts-wqy-microhei")
  endif()
endforeach()

# The packed folders: the content as installed (share/refugio with sprites and sounds) and the fonts.
file(GLOB_RECURSE PACKED_ASSETS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/pack.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${pack}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${pack}/share/refugio ${pack}/fonts
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets ${pack}/share/refugio
  COMMAND ${REFUGIO_HOST_TOOLS}/spritegen --out ${pack}/share/refugio/sprites
  COMMAND ${REFUGIO_HOST_TOOLS}/soundgen --out ${pack}/share/refugio/sounds
  COMMAND ${CMAKE_COMMAND} -E copy ${packedFonts} ${pack}/fonts
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/pack.stamp
  DEPENDS ${PACKED_ASSETS} ${REFUGIO_HOST_TOOLS}/spritegen ${REFUGIO_HOST_TOOLS}/soundgen
  COMMENT "Gathering the page's content, pictures, sounds and fonts"
  VERBATIM)
add_custom_target(web_pack DEPENDS ${CMAKE_BINARY_DIR}/pack.stamp)
add_dependencies(refugio web_pack)

# Link options both pages share: memory that grows, the exported runtime. Each page is web/index.html
# (which loads index.js) beside the linked index.js and index.wasm.
# SDL's audio and main loop call two of emscripten's JavaScript helpers, which a link leaves out unless
# asked (web/library_funcs.json names them: a file, since their names begin with a dollar sign).
set(REFUGIO_WEB_LINK -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_funcs.json)
set_target_properties(refugio PROPERTIES OUTPUT_NAME index SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${site})
# Beside the page: its manifest and icons (drawn by the host spritegen), and its service worker,
# whose version is a digest of the files it keeps (cmake/site_version.cmake), written last.
set(kept ${site}/index.html ${site}/index.js ${site}/index.wasm ${site}/index.data ${site}/manifest.webmanifest
  ${site}/icon-192.png ${site}/icon-512.png)
foreach(f ${laterFonts})
  get_filename_component(name ${f} NAME)
  list(APPEND kept ${site}/${name})
endforeach()
add_custom_command(TARGET refugio POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html ${site}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest ${site}/manifest.webmanifest
  COMMAND ${CMAKE_COMMAND} -E copy ${laterFonts} ${site}
  COMMAND ${REFUGIO_HOST_TOOLS}/spritegen --web-icons ${site}
  COMMAND ${CMAKE_COMMAND} -DSW_IN=${CMAKE_SOURCE_DIR}/web/sw.js.in -DSW_OUT=${site}/sw.js "-DFILES=${kept}"
    -P ${CMAKE_SOURCE_DIR}/cmake/site_version.cmake
  VERBATIM)
target_link_options(refugio PRIVATE ${REFUGIO_WEB_LINK}
  -sEXPORTED_FUNCTIONS=_main,_refugio_test_state,_refugio_test_reset_frames,_refugio_test_where,_refugio_test_hit,_refugio_test_play,_refugio_test_store,_refugio_test_aim,_refugio_storage_refused,_refugio_storage_saving,_refugio_back,_refugio_page_hidden,_refugio_page_gesture,_refugio_fonts_arrived
  # The save in the browser's storage (web/browser_save.js), before the game starts; the phone's
  # languages, sound, back gesture, fullscreen and wake lock (web/phone_page.js); the fonts that come
  # after the page's data (web/page_fonts.js).
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/browser_save.js" "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/phone_page.js"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/page_fonts.js"
  # The canvas at most 2 pixels per CSS pixel (web/library_display.js).
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/library_display.js"
  "SHELL:--preload-file ${pack}/share@/share" "SHELL:--preload-file ${pack}/fonts@/fonts")
set_property(TARGET refugio APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_SOURCE_DIR}/web/browser_save.js
  ${CMAKE_SOURCE_DIR}/web/phone_page.js ${CMAKE_SOURCE_DIR}/web/page_fonts.js ${CMAKE_SOURCE_DIR}/web/library_display.js
  ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest ${CMAKE_SOURCE_DIR}/web/sw.js.in
  ${CMAKE_BINARY_DIR}/pack.stamp)

# The bare page the browser test measures the game against: SDL clearing and presenting its canvas,
# built with the same compiler, libraries and options (not part of the site).
add_executable(refugio_bare_page web/bare_page.cpp)
target_link_libraries(refugio_bare_page PRIVATE SDL2::SDL2)
set_target_properties(refugio_bare_page PROPERTIES OUTPUT_NAME index SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bare)
add_custom_command(TARGET refugio_bare_page POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/bare/index.html VERBATIM)
target_link_options(refugio_bare_page PRIVATE ${REFUGIO_WEB_LINK} -sEXPORTED_FUNCTIONS=_main,_refugio_test_state)

add_custom_target(refugio_site DEPENDS refugio refugio_bare_page)
