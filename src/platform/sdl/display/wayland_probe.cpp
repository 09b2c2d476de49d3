#include "platform/sdl/display/wayland_probe.h"

#include <SDL_syswm.h>
#include <dlfcn.h>
#include <wayland-client.h>

#include <cstring>

namespace platform::sdl {
namespace {

// libwayland-client is looked up at run time, as SDL itself does, so the game does not link
// it and runs where it is missing.
struct Client {
  decltype(&wl_display_connect) connect;
  decltype(&wl_display_disconnect) disconnect;
  decltype(&wl_display_roundtrip) roundtrip;
  decltype(&wl_proxy_marshal_flags) marshal_flags;
  decltype(&wl_proxy_add_listener) add_listener;
  decltype(&wl_proxy_destroy) destroy;
  decltype(&wl_proxy_get_version) get_version;
  decltype(&wl_display_get_error) get_error;
  const wl_interface* registry_interface;
};

template <typename F>
bool find(void* library, const char* name, F& function) {
  function = reinterpret_cast<F>(dlsym(library, name));
  return function != nullptr;
}

bool load(Client& c) {
  void* library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return false;
  c.registry_interface = static_cast<const wl_interface*>(dlsym(library, "wl_registry_interface"));
  return find(library, "wl_display_connect", c.connect) &&
         find(library, "wl_display_disconnect", c.disconnect) &&
         find(library, "wl_display_roundtrip", c.roundtrip) &&
         find(library, "wl_proxy_marshal_flags", c.marshal_flags) &&
         find(library, "wl_proxy_add_listener", c.add_listener) &&
         find(library, "wl_proxy_destroy", c.destroy) &&
         find(library, "wl_proxy_get_version", c.get_version) &&
         find(library, "wl_display_get_error", c.get_error) && c.registry_interface != nullptr;
}

// The library's functions, looked up once; nullptr when it is not there.
const Client* client() {
  static Client c{};
  static const bool loaded = load(c);
  return loaded ? &c : nullptr;
}

void on_global(void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
  if (std::strcmp(interface, "wl_seat") == 0) *static_cast<bool*>(data) = true;
}

void on_global_remove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener listener = {on_global, on_global_remove};

}  // namespace

WaylandSeat wayland_seat() {
  if (client() == nullptr) return WaylandSeat::unreachable;
  const Client& c = *client();
  wl_display* display = c.connect(nullptr);
  if (display == nullptr) return WaylandSeat::unreachable;
  // wl_display_get_registry, spelt out: its inline form would link the library.
  auto* display_proxy = reinterpret_cast<wl_proxy*>(display);
  wl_proxy* registry = c.marshal_flags(display_proxy, WL_DISPLAY_GET_REGISTRY, c.registry_interface,
                                       c.get_version(display_proxy), 0, nullptr);
  bool seat = false;
  const bool read =
      registry != nullptr &&
      c.add_listener(
          registry, reinterpret_cast<void (**)(void)>(const_cast<wl_registry_listener*>(&listener)),
          &seat) == 0 &&
      c.roundtrip(display) >= 0;
  if (registry != nullptr) c.destroy(registry);
  c.disconnect(display);
  if (!read) return WaylandSeat::unreachable;
  return seat ? WaylandSeat::present : WaylandSeat::missing;
}

// libwayland-client keeps the error that ended a connection: a read that found the socket
// closed (EPIPE), a failed write, or the compositor's protocol error.
bool wayland_connection_broken(SDL_Window* window) {
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_WAYLAND) return false;
  return client() != nullptr && client()->get_error(wm.info.wl.display) != 0;
}

}  // namespace platform::sdl
