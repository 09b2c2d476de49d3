# The Windows platform (the toolchain file cmake/toolchain/mingw-w64.cmake): the Win32 backend
# (src/platform/win32/), one static exe that needs only the system's DLLs, and its tests under
# Wine. Nothing that runs at build time is a Windows program: those tools come from the host
# build (cmake/host_tools.cmake), the icon's pixels among them.
include(cmake/host_tools.cmake)
enable_language(RC)
# Static, so that no MinGW DLL is needed: the game (made below) and dropline-search.
add_link_options(-static)
target_link_options(dropline-search PRIVATE -static)

# The window icon: the icon tool's pixels at the sizes a title bar or a task switcher may want
# (common/window_icon.h, as on the Linux desktop).
set(DROPLINE_WINDOW_ICON_SIZES 16,24,32,48,64)
add_custom_command(
  OUTPUT ${GENERATED_DIR}/window_icon.cpp
  COMMAND host::dropline-icon --pixels ${DROPLINE_WINDOW_ICON_SIZES} ${GENERATED_DIR}/window_icon.cpp.tmp
  COMMAND ${CMAKE_COMMAND} -E rename ${GENERATED_DIR}/window_icon.cpp.tmp ${GENERATED_DIR}/window_icon.cpp
  DEPENDS host-tools
  COMMENT "Drawing the window icon"
  VERBATIM)

set(WIN32_DIR src/platform/win32)
add_library(dropline_platform_win32 OBJECT
  ${WIN32_DIR}/audio/speaker.cpp ${WIN32_DIR}/audio/wave_out.cpp
  ${WIN32_DIR}/display/fullscreen.cpp ${WIN32_DIR}/display/icon.cpp
  ${WIN32_DIR}/display/present.cpp ${WIN32_DIR}/display/window.cpp
  ${WIN32_DIR}/input/keys.cpp ${WIN32_DIR}/input/leave_watch.cpp ${WIN32_DIR}/input/pointer.cpp
  ${WIN32_DIR}/input/quit.cpp
  ${WIN32_DIR}/runtime/build_credit.cpp
  ${WIN32_DIR}/runtime/console.cpp src/platform/common/window_console.cpp
  ${WIN32_DIR}/time/clock.cpp ${WIN32_DIR}/time/sleep.cpp
  ${WIN32_DIR}/time/time.cpp
  src/platform/common/scheduled_services.cpp src/platform/common/speaker_services.cpp
  ${GENERATED_DIR}/window_icon.cpp)
target_compile_definitions(dropline_platform_win32 PUBLIC UNICODE _UNICODE NOMINMAX
  WIN32_LEAN_AND_MEAN)
target_link_libraries(dropline_platform_win32 PUBLIC dropline_platform_common dropline_core)

# The window subsystem (no console window of its own); static, so no MinGW DLL is needed.
add_executable(dropline WIN32 ${WIN32_DIR}/runtime/main.cpp ${WIN32_DIR}/display/dropline.rc)
target_link_libraries(dropline PRIVATE dropline_shell dropline_platform_win32 winmm gdi32 user32)

# The floor the game's figures are measured against (bench/win32_figures.sh): the least Win32
# program that shows a picture and watches for the pointer's leave (the plain way or the game's).
if(NOT DROPLINE_BENCH STREQUAL "OFF")
  add_executable(win32_floor WIN32 bench/floor/win32_floor.cpp ${WIN32_DIR}/input/leave_watch.cpp)
  target_include_directories(win32_floor PRIVATE src)
  target_link_libraries(win32_floor PRIVATE gdi32 user32)
  target_link_options(win32_floor PRIVATE -municode)
endif()

# The tests under Wine (tests/win32/); they need no GoogleTest for Windows.
if(NOT DROPLINE_TESTS STREQUAL "OFF")
  enable_testing()
  add_subdirectory(tests/win32)
endif()
