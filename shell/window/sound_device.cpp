// SDL's audio device over the platform-free mixer. The game's thread pushes cues into a ring;
// the audio callback pops them and mixes, never locking or allocating.
#include "shell/window/sound_device.h"

#include <SDL.h>

#include <cstdio>

#include "audio/cue_ring.h"
#include "audio/mixer.h"
#include "shell/sound.h"

namespace {

constexpr Uint16 kBufferFrames = 512;  // 10.7 ms at 48 kHz

Mixer mixer;
CueRing ring;
SDL_AudioDeviceID device = 0;

void SDLCALL fillBuffer(void*, Uint8* stream, int bytes) {
  Cue cue;
  while (popCue(ring, cue)) applyCue(mixer, cue);
  mixSamples(mixer, reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

// A full ring drops the cue: the audio thread has stalled, and it will catch up with the next
// frame's states.
void queueCues(const Cue* cues, int count) {
  for (int i = 0; i < count; ++i) pushCue(ring, cues[i]);
}

bool openDevice() {
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = kBufferFrames;
  wanted.callback = fillBuffer;
  // No changes allowed: SDL converts for a device that wants another format.
  device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  return device != 0;
}

}  // namespace

void openSoundDevice() {
  resetMixer(mixer);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || !openDevice()) {
    std::fprintf(stderr, "qor: no sound (%s); playing silently\n", SDL_GetError());
    return;
  }
  setCueSink(queueCues);
  SDL_PauseAudioDevice(device, 0);
}

void closeSoundDevice() {
  if (device == 0) return;
  setCueSink(nullptr);
  SDL_CloseAudioDevice(device);
  device = 0;
}
