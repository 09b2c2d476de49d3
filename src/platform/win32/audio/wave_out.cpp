#include "platform/win32/audio/wave_out.h"

#include <algorithm>

#include "platform/win32/time/clock.h"

namespace platform::win32 {
namespace {

WAVEFORMATEX pcm_format() {
  WAVEFORMATEX f{};
  f.wFormatTag = WAVE_FORMAT_PCM;
  f.nChannels = 1;
  f.nSamplesPerSec = SAMPLE_RATE;
  f.wBitsPerSample = 16;
  f.nBlockAlign = 2;
  f.nAvgBytesPerSec = SAMPLE_RATE * 2;
  return f;
}

void write_buffer(Stream& s, int i) {
  WAVEHDR& h = s.headers[i];
  h.dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
  waveOutWrite(s.device, &h, sizeof h);
}

void render(Stream& s, ToneQueue& q, int i) {
  int16_t* out = s.samples[i];
  render_tones(s.timeline, s.wave, q, out, BUFFER_SAMPLES, clock_us());
  const bool silent = std::all_of(out, out + BUFFER_SAMPLES, [](int16_t v) { return v == 0; });
  s.silent_samples = silent ? s.silent_samples + BUFFER_SAMPLES : 0;
}

}  // namespace

bool stream_open(Stream& s, ToneQueue& q) {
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
  s.timeline = make_timeline(SAMPLE_RATE, 1000000, LATENCY_MS);
  const uint64_t first = tone_queue_next_time(q), now = clock_us();
  if (first < now) s.timeline.latency += now - first;
  // Every buffer starts out silent: the stream runs before the first tone reaches it.
  for (int i = 0; i < BUFFERS; ++i) {
    WAVEHDR& h = s.headers[i];
    h.lpData = reinterpret_cast<LPSTR>(s.samples[i]);
    h.dwBufferLength = sizeof s.samples[i];
    waveOutPrepareHeader(s.device, &h, sizeof h);
    write_buffer(s, i);
  }
  return true;
}

void stream_feed(Stream& s, ToneQueue& q, DWORD timeout_ms) {
  if ((s.headers[s.next].dwFlags & WHDR_DONE) == 0) WaitForSingleObject(s.done, timeout_ms);
  while ((s.headers[s.next].dwFlags & WHDR_DONE) != 0) {
    render(s, q, s.next);
    write_buffer(s, s.next);
    s.next = (s.next + 1) % BUFFERS;
  }
}

bool stream_silent_for(const Stream& s, const ToneQueue& q, int ms) {
  return s.wave.hz == 0 && tone_queue_empty(q) &&
         s.silent_samples >= int64_t{SAMPLE_RATE} * ms / 1000;
}

void stream_close(Stream& s) {
  if (s.device == nullptr) return;
  waveOutReset(s.device);
  for (WAVEHDR& h : s.headers) waveOutUnprepareHeader(s.device, &h, sizeof h);
  waveOutClose(s.device);
  CloseHandle(s.done);
  s = Stream{};
}

}  // namespace platform::win32
