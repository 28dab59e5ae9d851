# Run by CPack on the staged files before the Debian package is made (CPACK_PRE_BUILD_SCRIPTS): Debian
# keeps games in /usr/games, so the game moves there from /usr/bin. It still finds its content, as
# /usr/games/../share/refugio is /usr/share/refugio.
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*usr/bin/refugio")
foreach(game ${staged})
  get_filename_component(bin ${game} DIRECTORY)
  get_filename_component(usr ${bin} DIRECTORY)
  file(MAKE_DIRECTORY ${usr}/games)
  file(RENAME ${game} ${usr}/games/refugio)
  file(REMOVE ${bin})
  message(STATUS "Debian layout: ${game} -> ${usr}/games/refugio")
endforeach()
