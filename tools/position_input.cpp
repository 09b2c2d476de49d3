// Reading and checking the position text. Nothing in the input is trusted: every line is
// measured, every byte checked, and the amount read is bounded.
#include "position_input.h"

#include <cstdio>

#include "core/shown_text.h"

namespace {

std::string line_error(int line, const std::string& what) {
  return "line " + std::to_string(line) + ": " + what;
}

// A space counts as unprintable here, so it shows as "byte 0x20" and not as an easily missed ' ';
// control bytes and those above 0x7E also come out as hex, which keeps the message on one line.
std::string describe_byte(unsigned char byte) {
  char text[16];
  if (byte >= 0x21 && byte <= 0x7E) {
    std::snprintf(text, sizeof text, "'%c'", byte);
  } else {
    std::snprintf(text, sizeof text, "byte 0x%02X", byte);
  }
  return text;
}

// One row's text: exactly 8 characters, each '.', '1' or '2'.
bool parse_row(std::string_view line, int number, char (&row)[8], std::string& error) {
  // Must come before the loop, which reads line[0] to line[7] unchecked.
  if (line.size() != 8) {
    error = line_error(number, std::to_string(line.size()) + " characters, expected 8");
    return false;
  }
  for (std::size_t i = 0; i < 8; ++i) {
    const char c = line[i];
    if (c != '.' && c != '1' && c != '2') {
      error =
          line_error(number, "bad character " + describe_byte(static_cast<unsigned char>(c)) +
                                 " at position " + std::to_string(i + 1) + ", expected . 1 or 2");
      return false;
    }
    row[i] = c;
  }
  return true;
}

// Splits the text into lines ending in "\n" or "\r\n"; a last line without an end counts.
bool parse_rows(std::string_view text, Position& position, std::string& error) {
  int count = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    const bool ended = end != std::string_view::npos;
    if (!ended) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // A '\r' at the very end of the text, with no '\n' after it, stays and counts as a character.
    if (ended && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Checked before rows[count - 1] is used, so a ninth line, even an empty one, never writes
    // past the array.
    if (++count > 8) {
      error = line_error(count, "too many lines, expected 8");
      return false;
    }
    if (!parse_row(line, count, position.rows[count - 1], error)) return false;
    start = end + 1;
  }
  if (count < 8) {
    error = line_error(count + 1, "missing, expected 8 lines");
    return false;
  }
  return true;
}

// Pieces rest on the bottom or on another piece: no piece above an empty cell.
bool check_columns(const Position& position, std::string& error) {
  for (int column = 0; column < 8; ++column) {
    // Comparing neighbours is enough: a gap anywhere below a piece means some piece sits directly
    // on an empty cell. Row 7 rests on the bottom.
    for (int row = 0; row < 7; ++row) {
      if (position.rows[row][column] != '.' && position.rows[row + 1][column] == '.') {
        error =
            line_error(row + 1, "piece above an empty cell in column " + std::to_string(column));
        return false;
      }
    }
  }
  for (int column = 0; column < 8; ++column) {
    if (position.rows[0][column] == '.') return true;
  }
  error = line_error(1, "no open column, every column is full");
  return false;
}

}  // namespace

bool read_bounded(std::FILE* stream, std::string& text, std::string& error) {
  // The one extra byte tells a full input from an excess: 4096 bytes pass, a total of 4097 fails.
  char buffer[MAX_INPUT_BYTES + 1];
  std::size_t total = 0;
  while (total < sizeof buffer) {
    // fread may return less than asked for, so only 0 ends the loop; ferror then tells a failure
    // from the end.
    const std::size_t got = std::fread(buffer + total, 1, sizeof buffer - total, stream);
    if (got == 0) break;
    total += got;
  }
  if (std::ferror(stream)) {
    error = "input: standard input cannot be read";
    return false;
  }
  if (total > MAX_INPUT_BYTES) {
    error = "input: too much input, more than " + std::to_string(MAX_INPUT_BYTES) + " bytes";
    return false;
  }
  text.assign(buffer, total);
  return true;
}

std::string quoted(std::string_view text) {
  std::string shown(1, '\'');
  shown.append(shown_text(text)).push_back('\'');
  return shown;
}

// check_columns reads all 64 cells, so it runs only once parse_rows has filled them. After a
// failure the position may be partly filled.
bool parse_position(std::string_view text, Position& position, std::string& error) {
  return parse_rows(text, position, error) && check_columns(position, error);
}
