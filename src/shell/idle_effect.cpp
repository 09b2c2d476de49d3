// The idle effect of the wait after a game: every 602 polls that find no button down,
// palette entry 13 (the rings and the "YOU WON!" banner) gets a new colour, and now and then
// the fanfare sounds. The pace is counted in polls, not in time; the entry is never set back.
#include "shell/idle_effect.h"

#include "core/random.h"
#include "gfx/gfx.h"
#include "screen/effects.h"

namespace {

int idle_counter = 0;

void idle_effect() {
  gfx::set_palette(13, random_upto(15));
  if (random_upto(5000) == 25) play_fanfare();  // 1 in 255: random_upto draws 1 to 255 here
}

}  // namespace

void start_idle_count() {
  idle_counter = 0;
}

void idle_poll() {
  if (idle_counter <= 600) {
    ++idle_counter;
    return;
  }
  idle_counter = 0;
  idle_effect();
}
