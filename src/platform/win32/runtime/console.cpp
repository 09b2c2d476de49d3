/*
 * Gives stdout and stderr somewhere to write, then sets both to binary, in that order because
 * reopening a stream brings back the default text mode.
 */
#include "platform/win32/runtime/console.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "platform/platform.h"

namespace platform::win32 {
namespace {

// A redirected file or pipe counts as output too, so it is kept.
bool has_output(DWORD which) {
  const HANDLE h = GetStdHandle(which);
  return h != nullptr && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN;
}

void attach_parent_console() {
  if (has_output(STD_OUTPUT_HANDLE) || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
  if (std::freopen("CONOUT$", "w", stdout) == nullptr) return;
  if (!has_output(STD_ERROR_HANDLE)) std::freopen("CONOUT$", "w", stderr);
}

}  // namespace

void console_setup() {
  attach_parent_console();
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

}  // namespace platform::win32
