// The speaker on a backend whose output the speaker's worker drives (the desktop, Windows):
// the worker over the backend's driver, and the game's tone verbs, written once over it and
// the backend's scheduler, whose program time stamps each change. Every change passes through
// the run tap first, so a run records its tones the same way on each.
#include "platform/common/run_session.h"
#include "platform/common/scheduled_services.h"
#include "platform/common/speaker_worker.h"
#include "platform/platform.h"

namespace platform {

SpeakerWorker& backend_speaker() {
  static SpeakerWorker& w = *new SpeakerWorker(speaker_driver);
  return w;
}

void tone_start(int hz) {
  run::tone(hz);
  speaker_change(backend_speaker(), scheduled_machine().scheduler().stamp_change(), hz);
}

void tone_stop() {
  run::tone(0);
  speaker_change(backend_speaker(), scheduled_machine().scheduler().stamp_change(), 0);
}

}  // namespace platform
