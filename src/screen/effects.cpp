// The falling piece with its falling tones, and the rising fanfare. The tones follow
// sound_on; the waits of the fall do not, so a silent fall takes as long as a loud one.
#include "screen/effects.h"

#include "board/board.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "screen/pieces.h"

namespace {

constexpr int HUM_HZ = 100;  // fills the gaps between the high tones
constexpr int STEP_TONE_MS = 40;
constexpr int STEP_GAP_MS = 30;
constexpr int FANFARE_STEPS = 14;
constexpr int FANFARE_TONE_MS = 40;
constexpr int FANFARE_GAP_MS = 40;

void tone_if_sound(int hz) {
  if (game_state.sound_on == 1) platform::tone_start(hz);
}

// The piece shows in the cell through both waits of its pass, then the hole comes back.
void pass_cell(int16_t owner, int16_t column, int16_t row) {
  draw_cell_as(owner, column, row);
  tone_if_sound(1900 - 100 * row);
  platform::wait_ms(STEP_TONE_MS);
  tone_if_sound(HUM_HZ);
  platform::wait_ms(STEP_GAP_MS);
  draw_cell_as(EMPTY, column, row);
}

}  // namespace

// The caller has recorded the piece in the landing cell already; the last step shows that
// cell as the board holds it.
void animate_drop(int16_t owner, int16_t column, int16_t landing_row) {
  tone_if_sound(HUM_HZ);
  for (int16_t row = 0; row < landing_row; ++row) pass_cell(owner, column, row);
  draw_cell(column, landing_row);
  platform::tone_stop();
}

void play_fanfare() {
  if (game_state.sound_on == 1) {
    for (int i = 1; i <= FANFARE_STEPS; ++i) {
      platform::tone_start(100 * i);
      platform::wait_ms(FANFARE_TONE_MS);
      platform::tone_start(HUM_HZ);
      platform::wait_ms(FANFARE_GAP_MS);
    }
  }
  platform::tone_stop();
}
