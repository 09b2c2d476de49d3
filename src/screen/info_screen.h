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

// Returns with the pointer hidden and the button that ended the page still down.
void show_info_screen();
