/*
 * A one-way latch: request_quit() sets the flag, and nothing here clears it again.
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

bool quit_seen() {
  return quit_flag;
}
}  // namespace web

}  // namespace platform
