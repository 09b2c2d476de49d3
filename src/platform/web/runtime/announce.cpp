// Announcements: each line goes to the page's polite live region (runtime/announce.js).
#include "platform/platform.h"
#include "platform/web/page.h"

namespace platform {

void announce(std::string_view text) {
  web_announce(text.data(), static_cast<int>(text.size()));
}

}  // namespace platform
