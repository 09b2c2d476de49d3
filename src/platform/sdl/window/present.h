// Showing the frame in the window: palette indices to colours, the hand pointer composed in
// while shown, sharp scaling into the viewport. A frame is shown when the program waits or
// polls and something changed, at most about 60 times a second, so a step of the program is
// never shown half drawn; only drawing that goes on for long without a wait is shown while
// under way, at that pace, so that the window stays live.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/common/viewport.h"

namespace platform::sdl {

constexpr uint64_t NOT_PENDING = UINT64_MAX;

// Takes the renderer; nothing is shown until the program first waits, so the first frame is
// the program's first complete screen. False when the renderer cannot make a texture.
bool presenter_open(SDL_Renderer* renderer, bool square_pixels, bool trace_startup);
void presenter_close();
// The renderer lost its textures: make them again.
void presenter_reset();

// The output changed size (or went full screen): the viewport and textures follow.
void layout_changed();
// The window's contents were lost (exposed, restored): show the frame again.
void window_needs_frame();

// Presents when something changed and the last frame is at least a frame time old.
void present_if_due();
// How long a present takes, in clock counts (the longest lately), so that a wait can leave
// one out rather than overrun.
uint64_t present_cost();
// Counts until a pending frame falls due (0: now), NOT_PENDING when nothing waits to be shown.
// A change the program made ahead of the clock (its idle polls run ahead) falls due when the
// clock reaches the time it was made.
uint64_t present_due_in(uint64_t now);
// The program has waited or polled and is about to go on: drawing from now on belongs to its
// next step.
void program_rested();

// The rectangle of the output, in pixels, that the frame is drawn in.
Rect frame_rect();

}  // namespace platform::sdl
