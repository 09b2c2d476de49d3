/*
 * Tries renderers in turn until SDL makes one, and returns null when the last attempt fails too.
 */
#include "platform/sdl/display/renderer.h"

#include "platform/sdl/display/x11_gpu.h"

namespace platform::sdl {

SDL_Renderer* make_renderer(SDL_Window* window) {
  // A renderer named in SDL_RENDER_DRIVER is SDL's to choose.
  const bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
  SDL_Renderer* r = nullptr;
  // If this fails, r is still null and the accelerated renderer is tried after all.
  if (!chosen && x11_without_gpu(window)) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (r == nullptr) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (r == nullptr) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  return r;
}

}  // namespace platform::sdl
