// A text made from a pattern in the program's words: each '#' of the pattern is replaced by the
// next of the pieces (a word, or a number as core/number_text.h writes it), so that a message
// reads as it will be shown. The text is made once, at its full length.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// A '#' past the last piece stays as it is; pieces past the last '#' are left out.
std::string filled_text(const char* pattern, std::initializer_list<std::string_view> pieces);
