// The position dropline-search reads: 8 lines of 8 characters, row 0 (the top) first, '.' an
// empty cell, '1' the player's piece, '2' the computer's.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

constexpr std::size_t MAX_INPUT_BYTES = 4096;

struct Position {
  char rows[8][8];  // row first, then column: '.', '1' or '2'
};

// Reads the whole stream, at most MAX_INPUT_BYTES; false with the reason when there is more
// or the stream cannot be read.
bool read_bounded(std::FILE* stream, std::string& text, std::string& error);

// Untrusted text as a message may show it, in single quotes on one line (core/shown_text.h).
std::string quoted(std::string_view text);

// Checks the text and fills the position; on a fault, false with a one-line message that
// names the line and what is wrong.
bool parse_position(std::string_view text, Position& position, std::string& error);
