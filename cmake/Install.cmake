# What `cmake --install BUILD --prefix PREFIX` puts down: the game in bin, its assets in
# share/gravemaw/assets (where the game looks when none sit beside it), a launcher entry and
# the icon, which the game paints itself at build time.
include(GNUInstallDirs)
set(GRAVEMAW_ICON ${CMAKE_CURRENT_BINARY_DIR}/gravemaw.png)
add_custom_command(OUTPUT ${GRAVEMAW_ICON}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:gravemaw> --icon ${GRAVEMAW_ICON}
    DEPENDS gravemaw
    COMMENT "Painting the game's icon"
    VERBATIM)
add_custom_target(gravemaw_icon ALL DEPENDS ${GRAVEMAW_ICON})

install(TARGETS gravemaw RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${GRAVEMAW_ASSETS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/gravemaw/assets)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/gravemaw.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${GRAVEMAW_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

