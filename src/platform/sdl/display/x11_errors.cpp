#include "platform/sdl/display/x11_errors.h"

#include <SDL_syswm.h>
#include <X11/Xproto.h>
#include <dlfcn.h>

namespace platform::sdl {
namespace {

using ErrorHandler = int (*)(::Display*, XErrorEvent*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);

ErrorHandler next_handler = nullptr;  // Xlib's default: prints the error and exits
Window closed_window = 0;

int on_x_error(::Display* display, XErrorEvent* error) {
  const bool stale_message = closed_window != 0 && error->error_code == BadWindow &&
                             error->request_code == X_SendEvent &&
                             error->resourceid == closed_window;
  return stale_message ? 0 : next_handler(display, error);
}

}  // namespace

// libX11 is looked up at run time, as SDL itself does, so the game does not link it; dlopen
// hands SDL the same loaded library, and so the same handler.
void x11_errors_install() {
  if (next_handler != nullptr) return;
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
  if (x11 == nullptr) return;
  auto set = reinterpret_cast<SetErrorHandler>(dlsym(x11, "XSetErrorHandler"));
  if (set != nullptr) next_handler = set(on_x_error);
}

void x11_window_closing(SDL_Window* window) {
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (SDL_GetWindowWMInfo(window, &wm) && wm.subsystem == SDL_SYSWM_X11) {
    closed_window = wm.info.x11.window;
  }
}

}  // namespace platform::sdl
