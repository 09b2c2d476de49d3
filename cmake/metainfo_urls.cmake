# The AppStream metainfo's web addresses. A publisher sets DROPLINE_HOMEPAGE to the address of
# the game's page, which serves docs/screenshot.png as screenshot.png; the metainfo then names
# both. Left empty (the default), the metainfo names no address at all, as AppStream allows,
# rather than one that does not exist.
set(DROPLINE_HOMEPAGE "" CACHE STRING "The game's home page, for the metainfo (https://...)")
set(DROPLINE_METAINFO_URLS "")
if(DROPLINE_HOMEPAGE)
  if(NOT DROPLINE_HOMEPAGE MATCHES "^https://[^/]+")
    message(FATAL_ERROR "DROPLINE_HOMEPAGE must be an https:// address, not '${DROPLINE_HOMEPAGE}'")
  endif()
  string(REGEX REPLACE "/+$" "" dropline_home "${DROPLINE_HOMEPAGE}")
  string(CONCAT DROPLINE_METAINFO_URLS
    "  <url type=\"homepage\">${dropline_home}/</url>\n"
    "  <screenshots>\n"
    "    <screenshot type=\"default\">\n"
    "      <caption>A game in progress against the computer</caption>\n"
    "      <image type=\"source\" width=\"1280\" height=\"960\">${dropline_home}/screenshot.png</image>\n"
    "    </screenshot>\n"
    "  </screenshots>\n")
endif()
