// The program's schedule against a backend's clock. A wait that ends late is taken back (up to
// max_lag) from the next wait and from the stamps of tone changes, so that the program keeps
// its pace and every tone lasts as long as the program meant to hold it; what it cannot take
// back (the slip) lengthens the tone held, and is kept for the tone log. While the program's
// idle polls run ahead of the clock, its time is the time they stand for. All in clock counts.
#pragma once

#include <cstdint>

namespace platform {

struct Schedule {
  uint64_t max_lag = 0;
  uint64_t lag = 0;    // how late the last wait ended, at most max_lag
  uint64_t slip = 0;   // lateness beyond max_lag since last taken
  uint64_t ahead = 0;  // the time the polls stand for while they run ahead; 0 otherwise
};

// The time the program's schedule has reached when the clock reads now.
uint64_t schedule_time(const Schedule& s, uint64_t now);
// A wait that should have ended at deadline ended at now (now >= deadline).
void schedule_wait_ended(Schedule& s, uint64_t deadline, uint64_t now);
// Time spent on the program's behalf outside any wait, taken back as a wait's lateness is.
void schedule_absorb(Schedule& s, uint64_t counts);
// The slip since this was last asked.
uint64_t schedule_take_slip(Schedule& s);

}  // namespace platform
