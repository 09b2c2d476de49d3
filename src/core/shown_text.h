// Text from outside the program (an environment variable, a command-line argument) as a
// message on a terminal may show it: on one line, with nothing the terminal would act on.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// At most this many bytes of the text are shown; the rest is cut off, marked with "...".
constexpr std::size_t MAX_SHOWN_BYTES = 40;

// Printable ASCII as it is, a backslash doubled, any other byte as \xHH; past MAX_SHOWN_BYTES,
// cut short with "..." at the end.
std::string shown_text(std::string_view text);
