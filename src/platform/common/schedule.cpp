/*
 * Splits a wait's lateness into lag, which later time readings subtract, and slip, which adds up
 * until taken.
 */
#include "platform/common/schedule.h"

#include <algorithm>

namespace platform {

uint64_t schedule_time(const Schedule& s, uint64_t now) {
  return std::max(now - s.lag, s.ahead);
}

void schedule_wait_ended(Schedule& s, uint64_t deadline, uint64_t now) {
  const uint64_t late = now - deadline;
  // With max_lag 10, ending 14 late sets lag to 10 and adds 4 to slip.
  s.lag = std::min(late, s.max_lag);
  s.slip += late - s.lag;
  s.ahead = 0;
}

void schedule_absorb(Schedule& s, uint64_t counts) {
  s.lag = std::min(s.lag + counts, s.max_lag);
}

uint64_t schedule_take_slip(Schedule& s) {
  const uint64_t taken = s.slip;
  s.slip = 0;
  return taken;
}

}  // namespace platform
