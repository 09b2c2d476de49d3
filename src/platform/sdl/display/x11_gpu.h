// Whether an X server can give the window a GPU: one without direct rendering (a virtual
// framebuffer, say) offers only a software OpenGL that is slow to start.
#pragma once

#include <SDL.h>

namespace platform::sdl {

// True when `window` is on an X server that offers no direct rendering; false elsewhere.
bool x11_without_gpu(SDL_Window* window);

}  // namespace platform::sdl
