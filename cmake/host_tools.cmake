# The build-time tools of a cross build, built for the machine that runs the build: this same
# tree, configured natively with DROPLINE_HOST_TOOLS=ON, which builds nothing but them
# (cmake/build_tools.cmake). Each tool is then an imported program host::NAME. The browser test
# uses some of them as well (the headless first frame, the tone analysis, the native search to
# compare with, the headless replay of a recorded run).
include(ExternalProject)

set(HOST_TOOLS_DIR ${CMAKE_BINARY_DIR}/host-tools)
set(HOST_TOOLS psf2cpp jhf2cpp dropline-icon dropline-first-frame dropline-search tone-analysis
  dropline-replay)
set(HOST_TOOL_FILES "")
foreach(tool ${HOST_TOOLS})
  list(APPEND HOST_TOOL_FILES ${HOST_TOOLS_DIR}/${tool})
endforeach()

ExternalProject_Add(host-tools
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${HOST_TOOLS_DIR}
  CMAKE_ARGS
    -DDROPLINE_HOST_TOOLS=ON
    -DCMAKE_BUILD_TYPE=Release
    -DDROPLINE_WERROR=${DROPLINE_WERROR}
    -DDROPLINE_BITMAP_FONT=${DROPLINE_BITMAP_FONT}
    -DDROPLINE_GOTHIC_FONT=${DROPLINE_GOTHIC_FONT}
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${HOST_TOOL_FILES})

foreach(tool ${HOST_TOOLS})
  add_executable(host::${tool} IMPORTED GLOBAL)
  set_target_properties(host::${tool} PROPERTIES IMPORTED_LOCATION ${HOST_TOOLS_DIR}/${tool})
endforeach()

dropline_convert_fonts(host::psf2cpp host::jhf2cpp)
add_dependencies(dropline_gfx host-tools)  # the font converters
