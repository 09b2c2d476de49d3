# Writes the site's service worker from its template: the files it keeps, each with its SHA-256,
# and a cache name made of their digest. The page itself is kept as ./ and as index.html.
# Run with -DSITE_DIR=... -DFILES=a;b;... -DTEMPLATE=... -P service_worker.cmake
set(digests "")
set(list "")
foreach(file ${FILES})
  file(SHA256 ${SITE_DIR}/${file} digest)
  string(APPEND digests "${digest}")
  string(APPEND list "  ['./${file}', '${digest}'],\n")
  if(file STREQUAL "index.html")
    set(page_digest ${digest})
  endif()
endforeach()
string(SHA256 SITE_DIGEST "${digests}")
string(SUBSTRING ${SITE_DIGEST} 0 16 SITE_VERSION)
set(SITE_FILES_LIST "  ['./', '${page_digest}'],\n${list}")
configure_file(${TEMPLATE} ${SITE_DIR}/service-worker.js @ONLY)
