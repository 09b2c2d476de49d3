# Toolchain for the browser build: Debian's Emscripten, through its own CMake platform file.
#   cmake -S . -B build/web -DCMAKE_TOOLCHAIN_FILE=cmake/web.cmake -DCMAKE_BUILD_TYPE=Release
# Not emcmake: it hands node an option that node 18 and later refuse. The platform file runs
# this build's programs (the unit tests) under plain node.
set(EMSCRIPTEN_ROOT_PATH "/usr/share/emscripten" CACHE PATH "Emscripten's installation")
include("${EMSCRIPTEN_ROOT_PATH}/cmake/Modules/Platform/Emscripten.cmake")

# Emscripten's JavaScript optimiser, run at link time, loads acorn from Debian's node modules.
set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")

# Release builds are made small: the page's download is the game's start-up time.
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG" CACHE STRING "Flags of Release builds")
