// Fill patterns shared by the screen's panels.
#pragma once

#include <cstdint>

// Every other pixel: filled in colour c it gives c where x + y is odd and 0 elsewhere.
extern const uint8_t halftone_pattern[8];
