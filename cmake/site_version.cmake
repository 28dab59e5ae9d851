# Writes the site's service worker (SW_OUT) from its template (SW_IN) with the files it keeps (FILES,
# by their names in the site) and the site's version: a digest of those files, so every build that
# changes one of them is a new version.
# usage: cmake -DSW_IN=... -DSW_OUT=... -DFILES="a;b;c" -P site_version.cmake
set(digests "")
set(names "")
foreach(f ${FILES})
  file(SHA256 ${f} d)
  string(APPEND digests ${d})
  get_filename_component(name ${f} NAME)
  list(APPEND names "'${name}'")
endforeach()
list(JOIN names ", " SITE_FILES)
string(SHA256 all "${digests}")
string(SUBSTRING ${all} 0 16 SITE_VERSION)
configure_file(${SW_IN} ${SW_OUT} @ONLY)
