// The game's mixer: turns cues into 48 kHz interleaved stereo float samples. It knows no
// platform, allocates nothing and takes no locks, so an audio callback may call it directly.
#pragma once

#include <cstdint>

#include "audio/limiter.h"
#include "audio/loops.h"
#include "audio/voice.h"
#include "game/cues.h"

constexpr int kVoiceCount = 16;  // one-shot sounds at once; a new one replaces the oldest
constexpr int kMixChunk = 64;    // frames mixed between two looks at the states

struct Mixer {
  Voice voices[kVoiceCount];
  Voice fading;  // the voice last replaced, fading out under the new one
  Loops loops;
  uint32_t noise;  // the mixer's own noise generator
  bool soundOn;    // the player's switch
  float volume;    // the player's volume while sound is on: an amplitude gain, 0..1
  bool blackout;   // the jump scare's blackout
  float master;    // follows the switch, the volume and the blackout, 0..1, without clicks
  bool heartbeatOn;
  float heartbeatClock;  // seconds until the next beat
  Limiter limiter;       // its gain is 1 unless a pile of sounds would pass the ceiling
};

// Silence, sound switched on, every voice free, the noise generator at its fixed seed: the same
// cues at the same frames then give the same samples.
void resetMixer(Mixer& mixer);

// Event cues start their sound (not while sound is off); state cues set what the loops follow.
void applyCue(Mixer& mixer, const Cue& cue);

// Writes the next frames into an interleaved stereo buffer (2 × frames floats).
void mixSamples(Mixer& mixer, float* stereo, int frames);
