// Showing the frame in the window: palette indices to colours, the hand pointer composed in
// while shown, sharp scaling into the viewport; where the window's pixels can be written, only
// the parts of the picture that changed since the last present are scaled and sent. When a frame is
// shown is the scheduler's decision (common/scheduler.h): when the program waits or polls, at most
// 60 times a second.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/common/scheduler.h"
#include "platform/common/viewport.h"

namespace platform::sdl {

// Takes the window: its own pixels where SDL gives them, else a renderer of its own. Nothing is
// shown until the program first waits, so the first frame is the program's first complete
// screen. False when neither can be had (SDL_GetError says why).
bool presenter_open(SDL_Window* window, bool square_pixels, bool trace_startup);
void presenter_close();
// The renderer lost its textures: make them again.
void presenter_reset();

// The output changed size (or went full screen): the viewport and textures follow.
void layout_changed();
// The window's contents were lost (exposed, restored): show the frame again.
void window_needs_frame();

// What the window lacks of the frame (the scheduler decides when to show it).
FramePending present_pending();
// Shows the frame now; hold_palette: with the palette last shown.
void present_frame(bool hold_palette);

// The rectangle of the output, in pixels, that the frame is drawn in.
Rect frame_rect();
// The output's size in pixels (the window's, larger on a high-DPI screen).
void output_size(int& w, int& h);

}  // namespace platform::sdl
