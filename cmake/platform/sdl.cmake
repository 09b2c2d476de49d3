# The desktop platform: the SDL2 backend, the game `dropline` in a window, its install rules
# (cmake/install.cmake) and what its tests need. The build machine is the game's machine here,
# so the build-time tools are built alongside (cmake/build_tools.cmake).
include(cmake/build_tools.cmake)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
add_library(dropline_platform_sdl OBJECT
  src/platform/sdl/audio/audio.cpp
  src/platform/sdl/audio/device.cpp
  src/platform/common/speaker_services.cpp
  src/platform/sdl/input/events.cpp
  src/platform/sdl/input/keys.cpp
  src/platform/sdl/input/pointer.cpp
  src/platform/sdl/input/quit.cpp
  src/platform/sdl/runtime/build_credit.cpp
  src/platform/sdl/runtime/command_line.cpp
  src/platform/common/window_console.cpp
  src/platform/sdl/runtime/process_setup.cpp
  src/platform/sdl/runtime/startup_trace.cpp
  src/platform/sdl/time/clock.cpp
  src/platform/sdl/time/time.cpp
  src/platform/common/scheduled_services.cpp
  src/platform/sdl/display/frame_fit.cpp
  src/platform/sdl/display/icon.cpp
  src/platform/sdl/display/present.cpp
  src/platform/sdl/display/present_trace.cpp
  src/platform/sdl/display/renderer.cpp
  src/platform/sdl/display/window.cpp
  ${GENERATED_DIR}/window_icon.cpp)
target_link_libraries(dropline_platform_sdl
  PUBLIC dropline_platform_common dropline_core PkgConfig::SDL2)

# What only an X11 or Wayland desktop has (Linux, the BSDs): the X11 icon sizes, error handling
# and GPU check, the Wayland probe and the choice between the two, and ALSA's quieting. Each
# loads its library at run time, so the game links none of them. Elsewhere (macOS) each has a
# stand-in that does nothing, and SDL's own window system and sound are used as they come.
if(UNIX AND NOT APPLE)
  set(linux_parts_default ON)
else()
  set(linux_parts_default OFF)
endif()
option(DROPLINE_LINUX_PARTS "Build the X11, Wayland and ALSA parts of the desktop backend"
  ${linux_parts_default})
# Each part is NAME.cpp, its stand-in NAME_none.cpp beside it.
set(LINUX_PARTS audio/quiet_alsa display/video_driver display/wayland_probe display/x11_errors
  display/x11_gpu display/x11_icon)
if(DROPLINE_LINUX_PARTS)
  set(part_suffix "")
  target_link_libraries(dropline_platform_sdl PUBLIC ${CMAKE_DL_LIBS})
else()
  set(part_suffix _none)
endif()
foreach(part ${LINUX_PARTS})
  target_sources(dropline_platform_sdl PRIVATE src/platform/sdl/${part}${part_suffix}.cpp)
endforeach()

# The player's piece built into the program for its window icon at the sizes a task bar or a
# title bar may want, drawn by dropline-icon as a generated source.
set(DROPLINE_WINDOW_ICON_SIZES 16,32,48,64)
add_custom_command(
  OUTPUT ${GENERATED_DIR}/window_icon.cpp
  COMMAND dropline-icon --pixels ${DROPLINE_WINDOW_ICON_SIZES} ${GENERATED_DIR}/window_icon.cpp.tmp
  COMMAND ${CMAKE_COMMAND} -E rename ${GENERATED_DIR}/window_icon.cpp.tmp ${GENERATED_DIR}/window_icon.cpp
  DEPENDS dropline-icon
  COMMENT "Drawing the window icon"
  VERBATIM)

add_executable(dropline src/platform/sdl/runtime/main.cpp)
target_link_libraries(dropline PRIVATE dropline_shell dropline_platform_sdl)

# On macOS the game is an application bundle, Dropline.app, its icon drawn by dropline-icon.
if(APPLE)
  set(DROPLINE_ICNS ${GENERATED_DIR}/dropline.icns)
  add_custom_command(
    OUTPUT ${DROPLINE_ICNS}
    COMMAND dropline-icon --icns ${DROPLINE_ICNS}
    DEPENDS dropline-icon
    COMMENT "Drawing the application icon"
    VERBATIM)
  target_sources(dropline PRIVATE ${DROPLINE_ICNS})
  set_source_files_properties(${DROPLINE_ICNS} PROPERTIES MACOSX_PACKAGE_LOCATION Resources)
  set_target_properties(dropline PROPERTIES
    MACOSX_BUNDLE TRUE
    OUTPUT_NAME Dropline
    MACOSX_BUNDLE_INFO_PLIST ${PROJECT_SOURCE_DIR}/packaging/macos/Info.plist.in
    MACOSX_BUNDLE_GUI_IDENTIFIER org.dropline.Dropline
    MACOSX_BUNDLE_BUNDLE_NAME Dropline
    MACOSX_BUNDLE_EXECUTABLE_NAME Dropline
    MACOSX_BUNDLE_ICON_FILE dropline.icns
    MACOSX_BUNDLE_BUNDLE_VERSION ${PROJECT_VERSION}
    MACOSX_BUNDLE_SHORT_VERSION_STRING ${PROJECT_VERSION})
endif()

include(cmake/install.cmake)

# ---- tests: GoogleTest and Google Benchmark from Debian, when installed -----------------------
dropline_optional_part(build_tests DROPLINE_TESTS GTest libgtest-dev)
dropline_optional_part(build_bench DROPLINE_BENCH benchmark libbenchmark-dev)

# The test hook (tests/CMakeLists.txt calls it once dropline_tests is defined): the unit tests
# also check the pictures and run the real programs, and the scripts and lint checks of
# tests/scripts/ and tests/lint/ run here.
function(dropline_platform_tests)
  target_link_libraries(dropline_tests PRIVATE dropline_picture PkgConfig::STB)
  target_compile_definitions(dropline_tests PRIVATE
    DROPLINE_SEARCH_BIN="$<TARGET_FILE:dropline-search>"
    DROPLINE_GAME_BIN="$<TARGET_FILE:dropline>"
    DROPLINE_PSF2CPP_BIN="$<TARGET_FILE:psf2cpp>"
    DROPLINE_JHF2CPP_BIN="$<TARGET_FILE:jhf2cpp>")
  add_dependencies(dropline_tests dropline-search dropline psf2cpp jhf2cpp)
  add_subdirectory(scripts)
  add_subdirectory(lint)
endfunction()
