// The values a run starts from, in two steps around the opening of the screen, shared by the
// game's entry, the build-time drawing tools and the screen tests so that all draw the same.
#pragma once

// Before the screen opens: GameState and the buttons at their load values, the search
// reported on the screen.
void load_program();
// Once the screen is open and the mouse set up: the piece colours, no cached images, no
// winner, and the menu row laid out from the right edge in the text style in force.
void set_run_values();
