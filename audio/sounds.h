// The game's one-shot sounds, each described as a few layers of oscillators or filtered noise
// under simple envelopes.
#pragma once

#include "game/cues.h"

enum class Wave : int32_t {
  Sine,
  Triangle,
  Square,
  Saw,
  Noise,
  MuffledSaw,  // a saw through two low-pass poles at three times its pitch: an engine's body
  Groan,       // a saw through the two formants of an "ah": a voice
};

// One voice of a sound. Times in seconds; every layer ends with a 5 ms fade so nothing clicks.
struct Layer {
  Wave wave;
  float fromHz;  // pitch at the start; for noise the low-pass cutoff
  float toHz;    // reached exponentially after `sweep` seconds, then held
  float sweep;
  float delay;   // after the start of the sound
  float attack;  // linear rise to the peak
  float decay;   // the level falls to 1/e in this time after the attack (0 = holds)
  float length;  // from the layer's own start to its end
  float gain;    // the layer's peak level
  float gateHz;  // 0 = steady; otherwise broken into randomly timed impacts about this often
};

constexpr int kMaxLayers = 4;

struct Sound {
  Layer layers[kMaxLayers];
  int layerCount;
};

// The sound an event cue starts; kinds that are states have none and give nullptr.
const Sound* soundForCue(CueKind kind);

// The beat the heartbeat repeats while one heart is left: a "lub" and a softer "dub".
const Sound& heartbeatSound();
constexpr float kHeartbeatPeriod = 0.75f;  // seconds between beats: 80 a minute

// Seconds from the start of the sound until its last layer ends.
float soundLength(const Sound& sound);
