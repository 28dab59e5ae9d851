# Writes the site's service worker (SW_OUT) from its template (SW_IN) with the site's version: a
# digest of the files it keeps (FILES), so every build that changes one of them is a new version.
# usage: cmake -DSW_IN=... -DSW_OUT=... -DFILES="a;b;c" -P site_version.cmake
set(digests "")
foreach(f ${FILES})
  file(SHA256 ${f} d)
  string(APPEND digests ${d})
endforeach()
string(SHA256 all "${digests}")
string(SUBSTRING ${all} 0 16 SITE_VERSION)
configure_file(${SW_IN} ${SW_OUT} @ONLY)
