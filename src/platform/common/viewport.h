// Where the 640 x 350 frame goes in the window, and how window positions map back to frame
// pixels. Plain arithmetic on output pixels, shared by drawing and by the pointer so the two
// always agree.
#pragma once

namespace platform {

struct Rect {
  int x, y, w, h;
};

// The frame's place in an output of out_w x out_h pixels, centred, the rest black.
// square_pixels false: a 4:3 picture (each frame pixel 480/350 times taller than wide), as
// large as fits. square_pixels true: the largest whole multiple of 640 x 350 that fits, or the
// largest 640:350 rectangle when not even one fits.
Rect frame_viewport(int out_w, int out_h, bool square_pixels);

// The factor of the nearest-neighbour step of sharp scaling: the smallest whole k with
// 640k >= w and 350k >= h, at most what a texture of max_w x max_h allows (0 means no limit),
// at least 1. When it equals w / 640 = h / 350 exactly no linear step is needed.
int sharp_factor(const Rect& viewport, int max_w, int max_h);
// A w x h picture shrunk, keeping its shape, to fit within max_w x max_h (0: no limit), at
// (0, 0); unchanged when it fits.
Rect fit_within(int w, int h, int max_w, int max_h);
bool is_whole_multiple(const Rect& viewport);

// Frame pixel under an output pixel position (may be outside 0..639 / 0..349).
struct Point {
  int x, y;
};
Point output_to_frame(const Rect& viewport, double out_x, double out_y);

// True for a position on the picture (0..639, 0..349); the bars around it map outside.
bool frame_contains(Point p);

}  // namespace platform
