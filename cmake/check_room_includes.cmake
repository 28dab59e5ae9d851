# Run by the build before an engine room compiles
# (cmake -DROOM=name -DROOMS=name,below,... -DROOM_DIR=dir -DSTAMP=file -P ...): refuses an include in
# the room that points anywhere but its own room and the rooms below it. The room's include root
# already keeps the others out of what the room compiles, but a header the room never compiles itself
# would still build wherever a room above (or the game) includes it, and a path relative to the file
# reaches anything. So every file of the room is read: engine files name their includes from the root,
# "platform/<room>/<file>.h", with <room> this room or one below it; no path climbs by ".." or starts
# at "/"; and a library header (<...>) is never a file of src/.
cmake_minimum_required(VERSION 3.24)
string(REPLACE "," ";" visible "${ROOMS}")
get_filename_component(src ${ROOM_DIR}/../.. ABSOLUTE)
file(GLOB files ${ROOM_DIR}/*.h ${ROOM_DIR}/*.cpp)
set(faults)
foreach(f ${files})
  file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  file(RELATIVE_PATH shown ${src}/.. ${f})
  foreach(line ${lines})
    string(REGEX MATCH "([<\"])([^>\"]*)[>\"]" _ "${line}")
    set(quoted "${CMAKE_MATCH_1}")
    set(path "${CMAKE_MATCH_2}")
    set(why)
    if(path MATCHES "(^|/)\\.\\.(/|$)" OR path MATCHES "^/")
      set(why "climbs by a relative or absolute path")
    elseif(path MATCHES "^platform/([^/]+)/")
      if(NOT CMAKE_MATCH_1 IN_LIST visible)
        set(why "the room '${CMAKE_MATCH_1}' is not below '${ROOM}'")
      endif()
    elseif(quoted STREQUAL "\"")
      set(why "not named from the root as \"platform/<room>/<file>.h\"")
    elseif(EXISTS ${src}/${path})
      set(why "a file of src/ outside the engine")
    endif()
    if(why)
      list(APPEND faults "${shown}: ${line}  (${why})")
    endif()
  endforeach()
endforeach()
if(faults)
  list(JOIN faults "\n  " shown)
  message(FATAL_ERROR "The engine room '${ROOM}' includes what it may not (name the file as "
                      "\"platform/<room>/<file>.h\", and only from this room or one below it):\n  ${shown}")
endif()
file(TOUCH ${STAMP})
