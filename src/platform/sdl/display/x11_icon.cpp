#include "platform/sdl/display/x11_icon.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

#include <vector>

#include "platform/common/window_icon.h"

namespace platform::sdl {
namespace {

// _NET_WM_ICON's value: for each image its width, its height, then its pixels as ARGB, each a
// long of the client's (32 significant bits) as Xlib takes format-32 data.
std::vector<unsigned long> icon_property() {
  std::vector<unsigned long> value;
  for (int n = 0; n < window_icon_count; ++n) {
    const IconImage& icon = window_icons[n];
    value.push_back(static_cast<unsigned long>(icon.width));
    value.push_back(static_cast<unsigned long>(icon.height));
    const int count = icon.width * icon.height;
    for (int i = 0; i < count; ++i) {
      const unsigned char* p = icon.rgba + 4 * i;
      value.push_back(static_cast<unsigned long>(p[3]) << 24 |
                      static_cast<unsigned long>(p[0]) << 16 |
                      static_cast<unsigned long>(p[1]) << 8 | p[2]);
    }
  }
  return value;
}

}  // namespace

// libX11 is looked up at run time, as SDL itself does, so the game does not link it.
void set_x11_icons(SDL_Window* window) {
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return;
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
  if (x11 == nullptr) return;
  auto intern = reinterpret_cast<decltype(&XInternAtom)>(dlsym(x11, "XInternAtom"));
  auto change = reinterpret_cast<decltype(&XChangeProperty)>(dlsym(x11, "XChangeProperty"));
  auto flush = reinterpret_cast<decltype(&XFlush)>(dlsym(x11, "XFlush"));
  if (intern == nullptr || change == nullptr || flush == nullptr) return;
  const std::vector<unsigned long> value = icon_property();
  const Atom name = intern(wm.info.x11.display, "_NET_WM_ICON", False);
  change(wm.info.x11.display, wm.info.x11.window, name, XA_CARDINAL, 32, PropModeReplace,
         reinterpret_cast<const unsigned char*>(value.data()), static_cast<int>(value.size()));
  flush(wm.info.x11.display);
}

}  // namespace platform::sdl
