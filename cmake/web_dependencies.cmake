# The web build's libraries: Debian's sources built with emscripten into REFUGIO_WEB_PREFIX by
# scripts/build-web.sh. They are static archives; here they get the target names the desktop build
# finds through find_package, so the rest of the project builds the same.
if(NOT REFUGIO_WEB_PREFIX OR NOT EXISTS ${REFUGIO_WEB_PREFIX}/lib/libSDL2.a)
  message(FATAL_ERROR "REFUGIO_WEB_PREFIX must name the libraries scripts/build-web.sh builds (run that script)")
endif()
set(P ${REFUGIO_WEB_PREFIX})

# refugio_web_library(target archive... [INCLUDES dirs...] [LINKS targets...])
function(refugio_web_library target)
  cmake_parse_arguments(L "" "" "ARCHIVES;INCLUDES;LINKS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(archives)
  foreach(a ${L_ARCHIVES})
    list(APPEND archives ${P}/lib/${a})
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${P}/include;${L_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${archives};${L_LINKS}")
endfunction()

refugio_web_library(SDL2::SDL2 ARCHIVES libSDL2.a INCLUDES ${P}/include/SDL2)
refugio_web_library(SDL2_ttf::SDL2_ttf ARCHIVES libSDL2_ttf.a libharfbuzz.a libfreetype.a libz.a LINKS SDL2::SDL2)
refugio_web_library(SDL2_image::SDL2_image ARCHIVES libSDL2_image.a libpng16.a libz.a LINKS SDL2::SDL2)
refugio_web_library(SDL2_mixer::SDL2_mixer ARCHIVES libSDL2_mixer.a LINKS SDL2::SDL2)
refugio_web_library(box2d::box2d ARCHIVES libbox2d.a)
refugio_web_library(SQLite::SQLite3 ARCHIVES libsqlite3.a)
refugio_web_library(nlohmann_json::nlohmann_json)
refugio_web_library(PkgConfig::FRIBIDI ARCHIVES libfribidi.a INCLUDES ${P}/include/fribidi)
# The page has no fontconfig: its fonts are packed (src/platform/render/packed_fonts.h).
add_library(PkgConfig::FONTCONFIG INTERFACE IMPORTED GLOBAL)

# Every object of the game: C++ exceptions as WebAssembly's own (the JSON reader throws and catches),
# and four pixels at a time in the blend through WebAssembly's SIMD.
add_compile_options(-fwasm-exceptions -msimd128 -msse2)
add_link_options(-fwasm-exceptions)

# The game's archives are linked whole (behaviours register themselves); CMake 3.25 does not know how
# for emscripten, whose linker takes the usual flags.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "-Wl,--whole-archive" "<LINK_ITEM>" "-Wl,--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
