/*
 * Answers a request for the usage text or the version from the first argument alone, before
 * anything else about the command line matters here. A match hands its text to answer_option_text
 * and returns that call's result; no value means the argument was not one of these.
 */
#include "platform/sdl/runtime/command_line.h"

#include <string_view>

#include "core/version.h"
#include "platform/common/option_answer.h"

namespace platform::sdl {
namespace {

// The keys listed here are matched elsewhere, F11, Alt+Enter and Ctrl+Q in is_window_key and
// is_quit_key, so a change there needs one here. At N = 3 the picture is 1920 x 1050.
constexpr const char USAGE[] =
    "Usage: dropline [--record FILE] [D...]\n"
    "       dropline --replay FILE [--fast]\n"
    "       dropline --help | -h | --version\n"
    "\n"
    "Dropline: four in a row against the computer, played with the mouse.\n"
    "A first argument beginning with a capital D starts the game with the computer's\n"
    "search traced on the screen (the DEBUG area of the button row switches it too);\n"
    "any other argument is ignored.\n"
    "\n"
    "Keys:\n"
    "  Left, Right, 1-8   put the hand over a column of the board\n"
    "  Tab, Shift+Tab     move the hand along the buttons at the bottom\n"
    "  Enter, Space       press where the hand is, as a click there would\n"
    "  F11, Alt+Enter     switch between the window and full screen\n"
    "  Ctrl+Q             quit, as QUIT does (so does closing the window)\n"
    "\n"
    "Environment:\n"
    "  DROPLINE_SCALE=N          square pixels at exactly N times, 640N x 350N\n"
    "                            (N from 1 to 8, lowered to what fits the desktop)\n"
    "  DROPLINE_FULLSCREEN=1     start full screen (1, 0, true, false, yes or no)\n"
    "  DROPLINE_TRACE_STARTUP=1  report each step of the start-up, and the time of the\n"
    "                            first frames, on standard error\n"
    "  SDL_VIDEODRIVER, SDL_AUDIODRIVER and SDL's other variables apply as well.\n"
    "\n"
    "Recorded runs:\n"
    "  --record FILE   write everything the game reads (pointer, keys, the quit request,\n"
    "                  the calendar) to FILE as it goes, with what the run came to\n"
    "  --replay FILE   play a recorded run in the window at its own pace, say whether it\n"
    "                  ended as recorded, and keep its last frame until the window closes\n"
    "  --fast          with --replay: play it at once and show the end\n"
    "\n"
    "Files: none but those. The score lasts for the run.\n";

// The pieces are joined at compile time, so DROPLINE_VERSION must be a string literal.
constexpr const char VERSION[] = "dropline " DROPLINE_VERSION "\n";

}  // namespace

std::optional<int> answer_option(int argc, char** argv) {
  // The null checks come before the string_view is made, since making one from a null pointer is
  // undefined.
  if (argc < 2 || argv == nullptr || argv[1] == nullptr) return std::nullopt;
  const std::string_view first = argv[1];
  // Matches must be exact and in first place: "--helpme", or "--fast --help", gives no value.
  if (first == "--help" || first == "-h") return answer_option_text(USAGE);
  if (first == "--version") return answer_option_text(VERSION);
  return std::nullopt;
}

}  // namespace platform::sdl
