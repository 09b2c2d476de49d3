// A performance counter read as microseconds: the desktop's and Windows' clocks count from the
// counter's reading when the program was loaded, at the counter's own rate.
#pragma once

#include <cstdint>

namespace platform {

// counts of a counter that ticks rate times a second, in whole microseconds, without the
// overflow of counts * 1000000 after a few hours of a fast counter.
constexpr uint64_t counter_us(uint64_t counts, uint64_t rate) {
  return counts / rate * 1000000 + counts % rate * 1000000 / rate;
}

}  // namespace platform
