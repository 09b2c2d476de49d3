// The answer to an option such as --help or --version, on standard output. An answer that could
// not be written (a full disk, a closed output, a reader gone) is a fault: one line on standard
// error and status 2, as dropline-search tells it; otherwise status 0.
#pragma once

namespace platform {

int answer_option_text(const char* text);

}  // namespace platform
