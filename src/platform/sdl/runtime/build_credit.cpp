// What the desktop build runs on, for the information page's credits.
#include "platform/common/run_session.h"
#include "platform/platform.h"

namespace platform {
namespace {

constexpr char CREDIT[] = "Written in C++20 on SDL2; on a Linux desktop, by mouse or keyboard.";
static_assert(sizeof CREDIT - 1 <= CREDIT_LINE_MAX, "the credit line must fit the page");

}  // namespace

const char* build_credit() {
  return run::build_credit(CREDIT);
}

}  // namespace platform
