#include "platform/web/input/quit.h"

#include "platform/common/run_session.h"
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

bool quit_requested() {
  return run::quit_requested(web::quit_seen());
}

}  // namespace platform
