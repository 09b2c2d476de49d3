/*
 * Starts and quits the common speaker worker on the backend's speaker, and reports its abandoned
 * flag.
 */
#include "platform/sdl/audio/audio.h"

#include "platform/common/speaker_worker.h"

namespace platform::sdl {

void audio_open() {
  speaker_start(backend_speaker());
}

void audio_close() {
  speaker_quit(backend_speaker());
}

bool audio_abandoned() {
  return backend_speaker().abandoned;
}

}  // namespace platform::sdl
