// The waveOut stream the speaker plays on (48 kHz, mono, 16-bit, ten buffers of 10 ms, 120 ms
// behind the program), as the speaker's worker drives it (common/speaker_worker). Unlike the
// desktop's device it is fed by the worker: each opening primes the buffers with silence (the
// system would otherwise cut the first tone short), then the worker refills each buffer the
// system hands back. A stream whose sound server went away says nothing: it only stops handing
// buffers back, and after a second of that it counts as lost.

#include <windows.h>
// After windows.h, which it needs.
#include <mmsystem.h>

#include <cstdint>

#include "platform/common/speaker_worker.h"
#include "platform/win32/time/clock.h"

namespace platform::win32 {
namespace {

constexpr int BUFFER_SAMPLES = 480;  // 10 ms
constexpr int BUFFERS = 10;
constexpr uint64_t LOST_AFTER_US = 1000000;

struct Stream {
  HWAVEOUT device = nullptr;
  HANDLE done = nullptr;  // set by the system as each buffer has been played
  WAVEHDR headers[BUFFERS] = {};
  int16_t samples[BUFFERS][BUFFER_SAMPLES] = {};
  int next = 0;                 // the buffer handed back first
  uint64_t handed_back_at = 0;  // clock time the system last handed one back
};

// Large; the worker's own.
Stream& stream() {
  static Stream& s = *new Stream;
  return s;
}

WAVEFORMATEX pcm_format() {
  WAVEFORMATEX f{};
  f.wFormatTag = WAVE_FORMAT_PCM;
  f.nChannels = 1;
  f.nSamplesPerSec = SPEAKER_RATE;
  f.wBitsPerSample = 16;
  f.nBlockAlign = 2;
  f.nAvgBytesPerSec = SPEAKER_RATE * 2;
  return f;
}

void write_buffer(Stream& s, int i) {
  WAVEHDR& h = s.headers[i];
  h.dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
  waveOutWrite(s.device, &h, sizeof h);
}

bool stream_open() {
  Stream& s = stream();
  s = Stream{};
  s.done = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  WAVEFORMATEX format = pcm_format();
  if (s.done == nullptr ||
      waveOutOpen(&s.device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(s.done), 0,
                  CALLBACK_EVENT) != MMSYSERR_NOERROR) {
    if (s.done != nullptr) CloseHandle(s.done);
    s = Stream{};
    return false;
  }
  // Every buffer starts out silent: the stream runs before the first tone reaches it.
  for (int i = 0; i < BUFFERS; ++i) {
    WAVEHDR& h = s.headers[i];
    h.lpData = reinterpret_cast<LPSTR>(s.samples[i]);
    h.dwBufferLength = sizeof s.samples[i];
    waveOutPrepareHeader(s.device, &h, sizeof h);
    write_buffer(s, i);
  }
  s.handed_back_at = clock_us();
  return true;
}

void stream_write(int wait_ms) {
  Stream& s = stream();
  if ((s.headers[s.next].dwFlags & WHDR_DONE) == 0) {
    WaitForSingleObject(s.done, static_cast<DWORD>(wait_ms));
  }
  while ((s.headers[s.next].dwFlags & WHDR_DONE) != 0) {
    speaker_render(backend_speaker(), s.samples[s.next], BUFFER_SAMPLES);
    write_buffer(s, s.next);
    s.next = (s.next + 1) % BUFFERS;
    s.handed_back_at = clock_us();
  }
}

bool stream_lost() {
  return clock_us() - stream().handed_back_at >= LOST_AFTER_US;
}

void stream_close() {
  Stream& s = stream();
  if (s.device == nullptr) return;
  waveOutReset(s.device);
  for (WAVEHDR& h : s.headers) waveOutUnprepareHeader(s.device, &h, sizeof h);
  waveOutClose(s.device);
  CloseHandle(s.done);
  s = Stream{};
}

}  // namespace
}  // namespace platform::win32

// 120 ms behind the program: room for the ten buffers and the system's own; and further behind
// by its opening, so that the tone that opened it is heard whole. The stream tried at start is
// closed at once: under Wine, one opened while the game starts plays slower than the clock for
// its first seconds and then catches up, with holes in the sound, where one opened at the first
// tone plays in step.
const platform::SpeakerDriver platform::speaker_driver = {.now = win32::clock_us,
                                                          .open = win32::stream_open,
                                                          .write = win32::stream_write,
                                                          .lost = win32::stream_lost,
                                                          .close = win32::stream_close,
                                                          .latency_ms = 120,
                                                          .behind_by_opening = true,
                                                          .closed_after_start_try = true};
