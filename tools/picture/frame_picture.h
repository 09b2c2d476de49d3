// The frame as a player sees it on the desktop: the 4:3 picture, sharply scaled.
#pragma once

#include "picture/image.h"
#include "platform/platform.h"

// The whole frame, one RGB pixel a frame pixel, through its palette.
Image frame_pixels(const platform::Frame& frame);

// The frame in an output of width x height as the desktop window shows it, without the bars:
// an RGB image of the 4:3 picture's size there (1280 x 960 for 1280 x 960), scaled as the
// window scales it: each pixel repeated k times both ways (k the desktop's sharp factor), then
// linear down to the picture's size. Empty for an output smaller than 1 x 1 or larger than
// MAX_PICTURE_SIDE.
constexpr int MAX_PICTURE_SIDE = 8192;
Image frame_picture(const platform::Frame& frame, int width, int height);
