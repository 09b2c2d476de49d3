// With DROPLINE_TRACE_STARTUP=1, each step of the start-up from exec to the first complete
// frame on standard error, a line each: its name, how long it took and when it ended, in
// milliseconds after exec. Exec is found from the CPU time the process had used when main
// began (it runs without waiting until then), so the first step is the loading of the program
// and its libraries. Nothing is measured or written when the variable is not set.
#pragma once

#include <cstdint>

namespace platform::sdl {

// Read once, from the environment.
bool startup_traced();
// The step on the program's thread that ends now (it began where the one before it ended).
void startup_step(const char* name);
// The same, ending at `at` on the clock (microseconds after the program was loaded).
void startup_step_at(const char* name, uint64_t at);
// A step on another thread, with its own beginning and end on the clock; the next step of the
// program's thread still begins where that thread's last one ended.
void startup_side_step(const char* name, uint64_t begun, uint64_t ended);

}  // namespace platform::sdl
