/*
 * Writes fixed farewell text to the console; dropline_main reaches it only after the loop of games
 * ends.
 */
#include "shell/closing_text.h"

#include "core/version.h"
#include "platform/platform.h"

void print_closing_text() {
  // DROPLINE_VERSION must expand to a string literal for the three pieces to join.
  platform::console_write("\nDropline  V" DROPLINE_VERSION "\n");
  platform::console_write("Thank you for playing.\n");
  platform::console_write("Dropline may be copied and shared freely\n");
  platform::console_write("with anyone, as long as nothing is charged for it.\n");
  platform::console_write("\nPlease send all contributions to:\n");
  platform::console_write(
      "   Dropline\n"
      "   27 Juniper Hollow Road\n"
      "   Fairhaven, VT 05999\n"
      "\n");
}
