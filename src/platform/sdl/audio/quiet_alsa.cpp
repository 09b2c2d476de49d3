// SDL loads libasound at run time and, on a machine without sound hardware, its probe of the
// default device makes the library print a handful of "ALSA lib ..." lines for one missing
// card. The library reports through an error handler that can be replaced; it is replaced
// here with one that says nothing, through the same run-time loading (the game does not link
// against ALSA, and runs where it is missing). dlopen hands SDL the same loaded library, so
// the handler holds for SDL's calls too; the library is never unloaded.
#include "platform/sdl/audio/quiet_alsa.h"

#include <dlfcn.h>

namespace platform::sdl {
namespace {

// snd_lib_error_handler_t and snd_lib_error_set_handler, as the library declares them.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                                  const char* fmt, ...);
using SetErrorHandler = int (*)(AlsaErrorHandler handler);

void say_nothing(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void quiet_alsa() {
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (alsa == nullptr) return;
  auto set = reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (set != nullptr) set(say_nothing);
}

}  // namespace platform::sdl
