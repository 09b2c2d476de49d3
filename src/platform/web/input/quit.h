// The quit request: the page is being closed or left. The game acts on it as QUIT at its next
// poll; from then on no wait sleeps, so the program reaches that poll while the page is still
// there to show the closing text.
#pragma once

namespace platform::web {

void request_quit();
// The page's own request, whatever a replayed run says (the scheduler's waits end on it).
bool quit_seen();

}  // namespace platform::web
