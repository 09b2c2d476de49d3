// The page's half of the web backend: the functions written in JavaScript (the *.js libraries
// in the backend's folders) that the C++ half calls. Plain numbers cross the boundary;
// positions are in the page's device pixels, times in milliseconds of the page's clock
// (performance.now()).
#pragma once

#include <cstdint>

extern "C" {

// ---- time/sleep.js: the program's only way to give the page its turn ----------------------
// Sleeps up to ms milliseconds (no limit when ms < 0) while the page handles its events.
// wake_on_input: a press, a move of the pointer, a key or a change of the page's size ends the
// sleep at once; the page closing always does.
void web_sleep(double ms, int wake_on_input);

// ---- input/events.js: what happened on the page since the last look -----------------------
// Takes the oldest waiting event into out[0..4] (see PageEvent in input/events.h); 0 when none.
int web_take_event(double* out);
// The area the picture may use: out[0], out[1] its size in device pixels, out[2] the device
// pixels in a CSS pixel times 1000.
void web_page_size(int* out);

// ---- display/display.js: the canvas -------------------------------------------------------
// 1 when the page can show the picture (a canvas with a 2D context), else 0.
int web_display_create();
// Shows the picture (1), the console text (0), or the picture kept with the console text over
// it (2).
void web_display_show(int shows);
// Places the picture at x, y, w x h device pixels; sharp_k the nearest-neighbour factor of sharp
// scaling, 0 when the scale is whole and the frame is shown as it is.
void web_display_place(int x, int y, int w, int h, int sharp_k);
// Puts the rectangle x, y, w x h of the 640 x 350 RGBA pixels at rgba on the canvas; the rest
// of the canvas already holds them.
void web_display_put(const uint8_t* rgba, int x, int y, int w, int h);

// ---- audio/speaker.js: the audio context and the speaker's worklet ------------------------
// Creates the context (suspended until the page has had a press) and the speaker's node.
void web_audio_open();
void web_audio_close();
// The context's sample rate, 0 while there is none.
int web_audio_rate();
// The frame the context renders next (it stands still while suspended), -1 without a context.
double web_audio_frame();
// A tone change (hz 0: silence) for the sample at the given frame. The context is suspended
// after a second of silence and resumed by the next tone.
void web_audio_change(double frame, int hz);

// ---- runtime/console.js: text for the console, shown on the page ---------------------------
void web_console_write(const char* text, int length);

// ---- runtime/announce.js: a line for the page's polite live region ------------------------
void web_announce(const char* text, int length);

// ---- runtime/figures.js: the page's own figures, by name (window.dropline.figures) ---------
void web_figure(const char* name, double value);

}  // extern "C"
