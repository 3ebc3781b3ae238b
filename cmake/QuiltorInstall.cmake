# Packaging: `cmake --install` puts the game, the level tool, the assets in the
# data folder, a desktop entry and an icon under the prefix.
include(GNUInstallDirs)

set(QUILTOR_DATA_SUBDIR "${CMAKE_INSTALL_DATADIR}/quiltor")
# Both programs look for the assets the same way, installed copy first.
foreach(program quiltor quiltor-levels)
  target_compile_definitions(${program} PRIVATE
    QUILTOR_DATA_SUBDIR="${QUILTOR_DATA_SUBDIR}"
    QUILTOR_INSTALLED_DATA_DIR="${CMAKE_INSTALL_FULL_DATADIR}/quiltor"
    QUILTOR_SOURCE_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets")
endforeach()

install(TARGETS quiltor quiltor-levels RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${QUILTOR_DATA_SUBDIR}
  PATTERN icons EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/quiltor.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/quiltor.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
