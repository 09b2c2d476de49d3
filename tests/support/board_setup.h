// Test helper: lays a position on the board from 8 row strings, row 0 (the top) first, with
// '.' an empty cell, '1' the player's piece and '2' the computer's.
#pragma once

#include <array>
#include <cstring>
#include <string_view>

#include "board/board.h"

using RowStrings = std::array<std::string_view, 8>;

inline void set_position(const RowStrings& rows) {
  reset_board();
  for (int row = 0; row < ROWS; ++row) {
    for (int column = 0; column < COLUMNS; ++column) {
      const char c = rows[row][column];
      if (c != '.') place_piece(static_cast<int16_t>(c - '0'), column, row);
    }
  }
}

inline bool boards_equal(const Board& a, const Board& b) {
  return std::memcmp(&a, &b, sizeof(Board)) == 0;
}

// Every column full, no four anywhere: pairs of columns alternate owners row by row.
inline constexpr RowStrings FULL_NO_FOUR = {"22112211", "11221122", "22112211", "11221122",
                                            "22112211", "11221122", "22112211", "11221122"};
