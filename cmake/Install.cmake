# `cmake --install build [--prefix DIR]`: the game and its save tool in bin/, the content in
# share/mossgrove/ (found from the executable's place, see engine/platform/ContentFolder), and a
# desktop entry with its icon where desktops look for them.
include(GNUInstallDirs)
install(TARGETS mossgrove RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET mossgrove-save)
  install(TARGETS mossgrove-save RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/mossgrove)
install(FILES ${PROJECT_SOURCE_DIR}/app/desktop/mossgrove.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/app/desktop/mossgrove.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
