/*
 * Keeps no state of its own: opening and closing both act on backend_speaker().
 */
#include "platform/win32/audio/speaker.h"

#include "platform/common/speaker_worker.h"

namespace platform::win32 {

void speaker_open() {
  speaker_start(backend_speaker());
}

void speaker_close() {
  speaker_quit(backend_speaker());
}

}  // namespace platform::win32
