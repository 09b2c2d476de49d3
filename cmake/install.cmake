# The desktop game's install rules, as the desktop's own games are installed: the program, its
# icons in every size (drawn by dropline-icon at build time), the desktop entry, the AppStream
# metainfo and the man page (the last two filled in at configure time).
set(DROPLINE_APP_ID org.dropline.Dropline)  # the desktop entry's, metainfo's and icons' name
set(DROPLINE_ICON_SIZES 16 24 32 48 64 128 256)

set(DROPLINE_ICONS)
foreach(size ${DROPLINE_ICON_SIZES})
  set(icon ${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps/${DROPLINE_APP_ID}.png)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps
    COMMAND dropline-icon ${size} ${icon}
    DEPENDS dropline-icon
    COMMENT "Drawing the ${size} x ${size} icon"
    VERBATIM)
  list(APPEND DROPLINE_ICONS ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(dropline-icons ALL DEPENDS ${DROPLINE_ICONS})

install(TARGETS dropline RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} BUNDLE DESTINATION .)
install(FILES data/${DROPLINE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
include(cmake/metainfo_urls.cmake)
configure_file(data/${DROPLINE_APP_ID}.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/data/${DROPLINE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/data/${DROPLINE_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
configure_file(data/dropline.6.in ${CMAKE_BINARY_DIR}/data/dropline.6 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/data/dropline.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
