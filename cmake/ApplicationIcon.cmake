# SPDX-License-Identifier: GPL-3.0-or-later
# The program's icon: res/icons/<id>.svg rendered to a PNG at each size of the icon theme. The
# same PNGs go into the program's resources (its icon when run from the build tree) and into the
# hicolor theme when installed (its icon, and the desktop's, when installed), so both look the same.
find_program(KESTRUM_RSVG_CONVERT rsvg-convert REQUIRED)
set(KESTRUM_ICON_SVG ${PROJECT_SOURCE_DIR}/res/icons/${KESTRUM_APP_ID}.svg)
set(KESTRUM_ICON_SIZES 16 22 24 32 48 64 128 256)
set(KESTRUM_ICON_PNGS)
foreach(side ${KESTRUM_ICON_SIZES})
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/icons/hicolor/${side}x${side}/apps)
  set(png ${folder}/${KESTRUM_APP_ID}.png)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${KESTRUM_RSVG_CONVERT} --width=${side} --height=${side} --format=png
            --output=${png} ${KESTRUM_ICON_SVG}
    DEPENDS ${KESTRUM_ICON_SVG}
    COMMENT "Rendering the ${side}x${side} icon"
    VERBATIM)
  list(APPEND KESTRUM_ICON_PNGS ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${side}x${side}/apps)
endforeach()
install(FILES ${KESTRUM_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
