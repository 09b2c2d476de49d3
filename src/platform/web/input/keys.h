// The keyboard: key presses wait in a small queue, as in the PC's keyboard buffer, until the
// program reads them. F11 and Alt+Enter belong to the page (full screen) and never reach it.
#pragma once

#include "platform/web/input/events.h"

namespace platform::web {

void on_key_event(const PageEvent& e);

}  // namespace platform::web
