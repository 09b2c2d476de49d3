// Choosing the renderer: the GPU when there is one, SDL's own software renderer otherwise
// (an X server without direct rendering, such as a virtual framebuffer, would only give a
// slow-starting software OpenGL).
#pragma once

#include <SDL.h>

namespace platform::sdl {

SDL_Renderer* make_renderer(SDL_Window* window);

}  // namespace platform::sdl
