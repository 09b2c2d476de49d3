// Text for the console: shown on the page (in place of the picture once the program has closed
// its screen) and in the browser's console, in the order the program writes it.
#include "platform/platform.h"
#include "platform/web/page.h"

namespace platform {

void console_write(std::string_view text) {
  web_console_write(text.data(), static_cast<int>(text.size()));
}

}  // namespace platform
