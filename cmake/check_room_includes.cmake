# Run by the build before an engine room compiles (cmake -DROOM=name -DROOM_DIR=dir -DSTAMP=file -P ...):
# refuses an include in the room that names its file by a relative path with "..". The room's include
# root already keeps out every folder but its own and the rooms below; a path relative to the file
# itself would still reach them, or the game, so none is allowed. Engine files name includes from the
# root: "platform/<room>/<file>.h".
file(GLOB files ${ROOM_DIR}/*.h ${ROOM_DIR}/*.cpp)
set(faults)
foreach(f ${files})
  file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${lines})
    string(REGEX MATCH "[<\"]([^>\"]*)[>\"]" _ "${line}")
    set(path "${CMAKE_MATCH_1}")
    if(path MATCHES "(^|/)\\.\\.(/|$)" OR path MATCHES "^/")
      file(RELATIVE_PATH shown ${ROOM_DIR}/../../.. ${f})
      list(APPEND faults "${shown}: ${line}")
    endif()
  endforeach()
endforeach()
if(faults)
  list(JOIN faults "\n  " shown)
  message(FATAL_ERROR "The engine room '${ROOM}' includes by a path that climbs out of it (name the file as "
                      "\"platform/<room>/<file>.h\", and only from this room or one below it):\n  ${shown}")
endif()
file(TOUCH ${STAMP})
