// The lines announced for players who cannot see the screen (platform::announce): each move,
// that the computer is thinking, and the result with the score, in the screen's own words.
#pragma once

#include <cstdint>

// "You: column 4" or "Me: column 5" (the column counted from 1, as the status box counts).
void announce_move(int16_t owner, int16_t column);
// The computer's search has started.
void announce_thinking();
// The banner's text and the score box's counts, once the game has been counted:
// "YOU WON! Me 0, You 1, Draws 0".
void announce_result(int16_t outcome);
