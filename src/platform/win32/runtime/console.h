// Standard output as the console of the game: the closing text and "This program requires EGA
// or VGA" go there, with plain \n line ends (binary mode). A program built for the window
// subsystem has no console of its own; started from one, with nothing redirected, it writes to
// its parent's.
#pragma once

namespace platform::win32 {

void console_setup();

}  // namespace platform::win32
