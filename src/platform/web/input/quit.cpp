/*
 * Latches the quit request in one flag; nothing here clears it again.
 */
#include "platform/web/input/quit.h"

#include "platform/platform.h"

namespace platform {
namespace {

bool quit_flag = false;

}  // namespace

namespace web {
void request_quit() {
  quit_flag = true;
}
}  // namespace web

bool quit_requested() {
  return quit_flag;
}

}  // namespace platform
