# The tools that run on the build machine, built here when the build machine is the game's
# machine, and alone in a host-tools build (DROPLINE_HOST_TOOLS=ON), which a cross build runs
# to get them (cmake/host_tools.cmake): the font converters, the tone analysis, the pictures of
# the frame, and the programs that draw the icon, the screenshot and the first frame.
find_package(PkgConfig REQUIRED)

add_executable(psf2cpp tools/fonts/psf2cpp.cpp)
add_executable(jhf2cpp tools/fonts/jhf2cpp.cpp)
dropline_convert_fonts(psf2cpp jhf2cpp)

# Measures the tones in a recording of the game's sound (the audio tests and figures use it).
add_executable(tone-analysis tools/tone_analysis.cpp)
target_link_libraries(tone-analysis PRIVATE dropline_tone_analysis)

# ---- pictures: the frame as PNG files, for the tools (the game itself never writes one) ------
# stb_image_write makes the PNG (compiled in png_file.cpp), zlib its deflate.
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
find_package(ZLIB REQUIRED)
add_library(dropline_picture STATIC
  tools/picture/area_picture.cpp
  tools/picture/frame_picture.cpp
  tools/picture/png_file.cpp)
target_include_directories(dropline_picture PUBLIC tools)
target_link_libraries(dropline_picture
  PUBLIC dropline_platform_common PRIVATE PkgConfig::STB ZLIB::ZLIB)

add_executable(dropline-screenshot tools/dropline_screenshot.cpp)
target_link_libraries(dropline-screenshot PRIVATE
  dropline_shell dropline_platform_headless dropline_picture)

# The screen the game first shows, on the headless machine: the browser test compares the page's.
add_executable(dropline-first-frame tools/dropline_first_frame.cpp)
target_link_libraries(dropline-first-frame PRIVATE
  dropline_shell dropline_platform_headless dropline_picture)

# The icon: the player's piece, drawn by the game's own code at build time.
add_executable(dropline-icon tools/dropline_icon.cpp)
target_link_libraries(dropline-icon PRIVATE
  dropline_shell dropline_platform_headless dropline_picture)

# Plays a recorded run on the headless machine and says what it came to (--check compares).
add_executable(dropline-replay tools/dropline_replay.cpp)
target_link_libraries(dropline-replay PRIVATE
  dropline_shell dropline_platform_headless dropline_picture)

# Records the golden runs (tests/golden/) by playing scripted scenarios through the game.
add_executable(dropline-record-golden tools/golden/record_golden.cpp)
target_link_libraries(dropline-record-golden PRIVATE dropline_shell dropline_platform_headless)
