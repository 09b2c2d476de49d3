// The floor the game's start-up and memory are measured against: the least an SDL program on
// the same software path (the same framebuffer hint) does to show a picture. It opens a window
// (1024 x 768, or W H from the command line, or the whole desktop with "full"), fills it,
// presents it once and waits for its quit.
#include <SDL.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  const bool full = argc > 1 && std::strcmp(argv[1], "full") == 0;
  const int w = argc > 2 ? std::atoi(argv[1]) : 1024, h = argc > 2 ? std::atoi(argv[2]) : 768;
  const Uint32 flags = full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
  SDL_Window* window =
      SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
  if (surface == nullptr) return 1;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 170));
  SDL_UpdateWindowSurface(window);
  SDL_Event e;
  while (SDL_WaitEvent(&e) != 0 && e.type != SDL_QUIT) {
  }
  SDL_Quit();
  return 0;
}
