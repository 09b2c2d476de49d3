# The browser platform (Emscripten's toolchain, cmake/web.cmake): the web backend, the game and
# its site, and what its tests need. The program with the web backend (dropline.js and
# dropline.wasm, in program/) is put into the page itself; the page, the replaying program, the
# speaker's worklet and module, the icons, a web app manifest and a service worker that keeps every file for offline
# play all land in site/, ready for any static host. Nothing that runs at build time is WebAssembly: those tools come from the host
# build (cmake/host_tools.cmake).
include(cmake/host_tools.cmake)
include(cmake/web_node.cmake)
dropline_node_program(dropline-search)

set(WEB_DIR ${CMAKE_SOURCE_DIR}/src/platform/web)
set(SITE_DIR ${CMAKE_BINARY_DIR}/site)
set(PROGRAM_DIR ${CMAKE_BINARY_DIR}/program)
file(MAKE_DIRECTORY ${SITE_DIR} ${PROGRAM_DIR})
find_program(NODE_PROGRAM node REQUIRED)

add_library(dropline_platform_web OBJECT
  ${WEB_DIR}/audio/speaker.cpp
  ${WEB_DIR}/display/display.cpp
  ${WEB_DIR}/input/events.cpp
  ${WEB_DIR}/input/keys.cpp
  ${WEB_DIR}/input/pointer.cpp
  ${WEB_DIR}/input/quit.cpp
  ${WEB_DIR}/runtime/announce.cpp
  ${WEB_DIR}/runtime/build_credit.cpp
  ${WEB_DIR}/runtime/console.cpp
  ${WEB_DIR}/time/clock.cpp
  ${WEB_DIR}/time/time.cpp
  src/platform/common/scheduled_services.cpp)
target_link_libraries(dropline_platform_web PUBLIC dropline_platform_web_logic dropline_platform_common)

# The browser build is made small (-Oz), but the search and the board it plays on are made fast:
# -O3 runs the search about three times as fast as -Oz, near the native program's speed.
target_compile_options(dropline_player PRIVATE -O3)
target_compile_options(dropline_board PRIVATE -O3)

# The page catches no exception, so a throw could only end the program. Built without them, the
# shared platform code (the recorded run's strings and lists) ends it at once instead, which
# keeps the C++ runtime's exception objects and type information, and their JavaScript, out of
# the page.
target_compile_options(dropline_platform_common PRIVATE -fno-exceptions)

# The page's half of the backend, in JavaScript. The program's few files (the run it records or
# replays, standard output and error) are runtime/files.js, in place of Emscripten's file system
# (FILESYSTEM=0), which would add some 12 KB to the page as it is sent.
set(WEB_PRE_JS ${WEB_DIR}/runtime/page_state.js)
set(WEB_JS_LIBRARIES
  ${WEB_DIR}/audio/speaker.js ${WEB_DIR}/display/display.js ${WEB_DIR}/input/events.js
  ${WEB_DIR}/input/touch_controls.js ${WEB_DIR}/runtime/announce.js ${WEB_DIR}/runtime/console.js
  ${WEB_DIR}/runtime/figures.js ${WEB_DIR}/runtime/files.js ${WEB_DIR}/time/sleep.js)

# Two programs of the same game and backend. The page's own (dropline.js and dropline.wasm, put
# into the page) records every run; the replaying one (dropline-replay.js and .wasm, beside the
# page in site/) reads, compares and judges a recorded run besides, and the page fetches it only
# for ?replay=, so that what a replay needs is no part of the page's first load.
#
# Asyncify lets the program sleep in the page's event loop. Only what can reach a sleep is
# rewritten: what calls one, and what calls through a pointer (which might). The drawing only
# notes its changes (note_frame_changed), so it calls through none. Left as they are: the C
# library's formatting, files and exit (their pointers lead to its own output, reads and writes
# and to destructors); allocation (operator new calls through the new-handler pointer, which
# the program never sets), without which every function that builds a string would be
# rewritten; the recorded run's taps and files (platform::run), which read and write but never
# wait; and the scheduler's members that only read the clock or the frame or present it. The
# look-ahead's trial moves reach a sleep: with the trace on, the screen's view waits while it
# shows them. The last plies, judged without a trial piece placed, never do and stay as they
# are. In the page's own program fopen, fwrite and fclose each have one caller and are folded
# into it, and the C library's formatting is not linked at all (the program writes its numbers
# itself, core/number_text), so only the replaying program's list names them.
set(WEB_NEVER_SLEEPS
  __stdio_exit close_file __funcs_on_exit fflush __fwritex __stdio_read __stdio_write
  __stdio_seek __stdio_close
  "operator new*" std::__2::__libcpp_allocate*
  platform::run::*
  platform::Scheduler::program_time* platform::Scheduler::cost_estimate*
  platform::Scheduler::present_due_in* platform::Scheduler::present_now*
  platform::Scheduler::present_if_due* platform::Scheduler::rested* platform::Scheduler::buttons*)
set(WEB_REPLAY_NEVER_SLEEPS ${WEB_NEVER_SLEEPS} fopen fclose fwrite
  printf_core out pop_arg fmt_fp pad vsnprintf __towrite)

# dropline_web_program(TARGET MAIN OUTPUT_NAME DIRECTORY EXPORT_NAME NEVER_SLEEPS...)
function(dropline_web_program target main output directory export_name)
  add_executable(${target} ${main})
  target_link_libraries(${target} PRIVATE dropline_shell dropline_platform_web)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${output} SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${directory}
    LINK_DEPENDS "${WEB_PRE_JS};${WEB_JS_LIBRARIES}")
  list(JOIN ARGN "','" never_sleeps)
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web -sFILESYSTEM=0 -sEXIT_RUNTIME=1 -sMALLOC=emmalloc -sTEXTDECODER=2
    -sMODULARIZE=1 -sEXPORT_NAME=${export_name}
    -sASYNCIFY -sASYNCIFY_IMPORTS=[web_sleep] -sASYNCIFY_STACK_SIZE=16384
    "-sASYNCIFY_REMOVE=['${never_sleeps}']"
    "-sINCOMING_MODULE_JS_API=[arguments,thisProgram,onExit,onAbort,instantiateWasm,preRun,printErr]"
    # The page's touch controls: nothing of the program calls them, the page's buttons do.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[web_touch_controls]
    "SHELL:--pre-js ${WEB_PRE_JS}")
  foreach(library ${WEB_JS_LIBRARIES})
    target_link_options(${target} PRIVATE "SHELL:--js-library ${library}")
  endforeach()
endfunction()
dropline_web_program(dropline-web ${WEB_DIR}/runtime/main.cpp dropline ${PROGRAM_DIR} Dropline
  ${WEB_NEVER_SLEEPS})
dropline_web_program(dropline-web-replay ${WEB_DIR}/runtime/replay_main.cpp dropline-replay
  ${SITE_DIR} DroplineReplay ${WEB_REPLAY_NEVER_SLEEPS})

# The speaker's module for the audio worklet: the square wave and the tone timing, nothing else,
# with no imports.
add_executable(dropline-speaker ${WEB_DIR}/audio/speaker_module.cpp)
target_link_libraries(dropline-speaker PRIVATE dropline_platform_common)
set_target_properties(dropline-speaker PROPERTIES SUFFIX .wasm RUNTIME_OUTPUT_DIRECTORY ${SITE_DIR})
target_link_options(dropline-speaker PRIVATE --no-entry -sSTANDALONE_WASM)

# The page, with the program put in (cmake/site_page.mjs); its companions, copied as they are;
# the icons drawn by the host's dropline-icon.
add_custom_command(OUTPUT ${SITE_DIR}/index.html
  COMMAND ${NODE_PROGRAM} ${CMAKE_SOURCE_DIR}/cmake/site_page.mjs ${WEB_DIR}/site/index.html
    ${PROGRAM_DIR}/dropline.js ${PROGRAM_DIR}/dropline.wasm ${SITE_DIR}/index.html
  DEPENDS ${WEB_DIR}/site/index.html ${CMAKE_SOURCE_DIR}/cmake/site_page.mjs dropline-web
  COMMENT "Writing the page with the program in it" VERBATIM)
set(SITE_FILES ${SITE_DIR}/index.html)
set(SITE_COPIES
  ${WEB_DIR}/site/manifest.webmanifest:manifest.webmanifest
  ${WEB_DIR}/audio/speaker_worklet.js:dropline-speaker.js)
foreach(copy ${SITE_COPIES})
  string(REPLACE ":" ";" pair ${copy})
  list(GET pair 0 from)
  list(GET pair 1 to)
  add_custom_command(OUTPUT ${SITE_DIR}/${to}
    COMMAND ${CMAKE_COMMAND} -E copy ${from} ${SITE_DIR}/${to}
    DEPENDS ${from} VERBATIM)
  list(APPEND SITE_FILES ${SITE_DIR}/${to})
endforeach()
set(SITE_ICON_SIZES 96 192 512)
set(SITE_ICONS "")
foreach(size ${SITE_ICON_SIZES})
  add_custom_command(OUTPUT ${SITE_DIR}/icon-${size}.png
    COMMAND host::dropline-icon ${size} ${SITE_DIR}/icon-${size}.png
    DEPENDS ${HOST_TOOLS_DIR}/dropline-icon
    COMMENT "Drawing the ${size} x ${size} icon" VERBATIM)
  list(APPEND SITE_FILES ${SITE_DIR}/icon-${size}.png)
  list(APPEND SITE_ICONS icon-${size}.png)
endforeach()

# The service worker's cache is named after a digest of every file it keeps, so that a new
# build replaces the old one and an unchanged one is not fetched again.
set(SITE_CACHED index.html manifest.webmanifest dropline-speaker.js dropline-speaker.wasm
  dropline-replay.js dropline-replay.wasm ${SITE_ICONS})
add_custom_command(OUTPUT ${SITE_DIR}/service-worker.js
  COMMAND ${CMAKE_COMMAND} -DSITE_DIR=${SITE_DIR} "-DFILES=${SITE_CACHED}"
    -DTEMPLATE=${WEB_DIR}/site/service-worker.js.in -P ${CMAKE_SOURCE_DIR}/cmake/service_worker.cmake
  DEPENDS ${SITE_FILES} dropline-speaker dropline-web-replay ${WEB_DIR}/site/service-worker.js.in
    ${CMAKE_SOURCE_DIR}/cmake/service_worker.cmake
  COMMENT "Writing the service worker" VERBATIM)
add_custom_target(site ALL DEPENDS ${SITE_FILES} ${SITE_DIR}/service-worker.js)
add_dependencies(site host-tools dropline-web-replay)

# ---- tests: GoogleTest compiled from Debian's sources for this target; no benchmarks ------------
set(GTEST_SOURCE_DIR /usr/src/googletest)
set(build_tests ${DROPLINE_TESTS})
if(DROPLINE_TESTS STREQUAL "AUTO")
  set(build_tests OFF)
  if(EXISTS ${GTEST_SOURCE_DIR}/CMakeLists.txt)
    set(build_tests ON)
  endif()
endif()
if(build_tests)
  set(INSTALL_GTEST OFF)
  set(BUILD_GMOCK OFF)
  add_subdirectory(${GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()

# Under node no other process can be started, and the tools' pictures are not built: the tests
# of the native programs and of the pictures stay with the native builds (the browser build
# compares its dropline-search with the native one in tests/web/).
set(DROPLINE_TESTS_LEFT_OUT "/(bad_input|dropline_search|gfx_font_converters|picture)_test\\.cpp$")

# The test hook (tests/CMakeLists.txt calls it once dropline_tests is defined): the unit tests
# run under node, and the browser build's own tests of tests/web/ run here.
function(dropline_platform_tests)
  dropline_node_program(dropline_tests)
  add_subdirectory(web)
endfunction()
