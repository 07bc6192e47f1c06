# SPDX-License-Identifier: GPL-3.0-or-later
# The handbook: its pages (res/handbook/<language>/*.html) and its pictures, which kestrum-cli
# makes at the build from the same engine as the program, so they always show what the program
# shows. Both go into the program's resources under :/handbook.
if(NOT TARGET kestrum-cli)
  message(FATAL_ERROR "The handbook's pictures are made by kestrum-cli: build it too "
                      "(KESTRUM_BUILD_CLI=ON)")
endif()

set(handbook_source ${PROJECT_SOURCE_DIR}/res/handbook)
file(GLOB KESTRUM_HANDBOOK_PAGES CONFIGURE_DEPENDS
  ${handbook_source}/en/*.html ${handbook_source}/de/*.html)
qt_add_resources(kestrum_gui kestrum_handbook_pages PREFIX /handbook BASE ${handbook_source}
                 FILES ${KESTRUM_HANDBOOK_PAGES})

# Each picture: its name and the tool's options that make it, separated by blanks. The runs are short (a few seconds
# in all): small arrangements, the exact solver, and a bounded annealing for the largest.
set(ring ${handbook_source}/arrangements/ring-16.kst)
set(common --seed 2026 --units --palette spectrum --quiet)
set(KESTRUM_HANDBOOK_PICTURES
  "potential-9 --anneal --solver exact --potential-png"
  "field-9 --anneal --solver exact --arrows --field-png"
  "two-charges --charges 2 --anneal --solver exact --contours 10 --potential-png"
  "ring-of-charges --open ${ring} --solver exact --contours 20 --potential-png"
  "lattice-30 --charges 30 --cooling 0.9 --trials 100 --anneal --solver exact --field-png"
  "strong-top-wall --charges 12 --walls 100,10,10,10 --anneal --solver exact --contours 10 --potential-png"
  "pressed-to-wall --charges 20 --walls 10000,0,0,0 --anneal --solver exact --contours 10 --potential-png"
  "screening-128 --charges 128 --max-levels 150 --solver exact --contours 10 --potential-png"
  "cooling-fast --charges 60 --cooling 0.3 --trials 10 --anneal --plot"
  "cooling-slow --charges 60 --cooling 0.98 --trials 200 --anneal --plot"
  "relaxed-direct-sor --charges 20 --anneal --method direct-sor --finishup 0 --potential-png"
  "relaxed-directional --charges 20 --anneal --method directional --finishup 0 --potential-png"
  "relaxed-exact --charges 20 --anneal --solver exact --potential-png"
  "annealing-plot --charges 30 --anneal --plot")
set(pictures_folder ${CMAKE_CURRENT_BINARY_DIR}/handbook/pictures)
set(KESTRUM_HANDBOOK_PNGS)
foreach(entry ${KESTRUM_HANDBOOK_PICTURES})
  separate_arguments(parts UNIX_COMMAND "${entry}")
  list(GET parts 0 name)
  list(SUBLIST parts 1 -1 options)
  set(png ${pictures_folder}/${name}.png)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${pictures_folder}
    COMMAND ${CMAKE_COMMAND} -E env LANG=C LC_ALL=C ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:kestrum-cli> ${common} ${options} ${png}
    DEPENDS kestrum-cli ${ring}
    COMMENT "Making the handbook's picture ${name}.png"
    VERBATIM)
  list(APPEND KESTRUM_HANDBOOK_PNGS ${png})
endforeach()
qt_add_resources(kestrum_gui kestrum_handbook_pictures PREFIX /handbook/pictures
                 BASE ${pictures_folder} FILES ${KESTRUM_HANDBOOK_PNGS})
