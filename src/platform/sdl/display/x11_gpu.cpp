#include "platform/sdl/display/x11_gpu.h"

#include <SDL_syswm.h>

namespace platform::sdl {
namespace {

// The X server extensions through which OpenGL reaches a GPU.
constexpr const char* DIRECT_RENDERING[] = {"DRI3", "DRI2", "NV-GLX"};

using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);

}  // namespace

// libX11 is already loaded by SDL; looking it up keeps the program from linking it.
bool x11_without_gpu(SDL_Window* window) {
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return false;
  void* x11 = SDL_LoadObject("libX11.so.6");
  if (x11 == nullptr) return false;
  auto query = reinterpret_cast<QueryExtension>(SDL_LoadFunction(x11, "XQueryExtension"));
  bool gpu = query == nullptr;  // when unsure, try the GPU
  for (const char* name : DIRECT_RENDERING) {
    int opcode = 0, event = 0, error = 0;
    if (!gpu && query(wm.info.x11.display, name, &opcode, &event, &error)) gpu = true;
  }
  SDL_UnloadObject(x11);
  return !gpu;
}

}  // namespace platform::sdl
