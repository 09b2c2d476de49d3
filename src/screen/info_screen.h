// The information page shown by INFO.
#pragma once

#include <cstdint>

// One line of the page: its top left corner, its colour and its text.
struct InfoLine {
  int16_t x;
  int16_t y;
  int16_t colour;
  const char* text;
};

constexpr int INFO_LINES = 20;
extern const InfoLine info_lines[INFO_LINES];
// A line's text. The line that names what the game runs on has none of its own: it is the
// platform's credit line, read as the page is drawn (a replayed run reads the one it was
// recorded with).
const char* info_text(const InfoLine& line);

// Returns with the pointer hidden and the button that ended the page still down.
void show_info_screen();
