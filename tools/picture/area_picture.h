// A part of the frame as a picture of any size with a transparent background: the icon.
#pragma once

#include <vector>

#include "picture/image.h"
#include "platform/platform.h"

// A part of the frame in frame pixel units, fractions allowed: x from left to left + width, y
// from top to top + height. A frame pixel (x, y) covers x to x + 1 and y to y + 1.
struct Area {
  double left, top, width, height;
};

// Which frame pixels are opaque: one flag a pixel, row after row (SCREEN_W x SCREEN_H).
using Opaque = std::vector<bool>;

// An RGBA picture of the area, width x height. Each output pixel is the average of a grid of
// points spread over it: its alpha the share of points on opaque pixels, its colour the mean
// of those points' colours, so that it is fully transparent where no opaque pixel reaches.
// Empty when the area is not wholly on the screen, the mask is not of the frame's size, or a
// side is outside 1 to MAX_AREA_SIDE.
constexpr int MAX_AREA_SIDE = 1024;
Image area_picture(const platform::Frame& frame, const Opaque& opaque, const Area& area, int width,
                   int height);
