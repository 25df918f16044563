// The building blocks of every sound: the sample clock, a cheap sine, the mixer's own noise, a
// one-pole low-pass filter and equal-power panning.
#pragma once

#include <cstdint>

#include "game/canvas.h"

constexpr int kSampleRate = 48000;
constexpr float kSampleTime = 1.0f / kSampleRate;
constexpr float kTwoPi = 6.2831853f;

// sin(2π phase) for phase in [0, 1), within 0.1 % of full scale, without a library call: a
// parabola through the half-wave, sharpened once.
inline float sineOf(float phase) {
  const float u = 2 * phase - 1;  // sin(2π phase) = -sin(π u)
  const float magnitude = u < 0 ? -u : u;
  float y = 4 * u * (1 - magnitude);
  y = 0.225f * (y * (y < 0 ? -y : y) - y) + y;
  return -y;
}

// Advances a phase in [0, 1) by one sample at the given frequency.
inline float advancePhase(float phase, float hz) {
  phase += hz * kSampleTime;
  return phase >= 1 ? phase - 1 : phase;
}

// White noise in [-1, 1) from the mixer's own generator (xorshift32). It never touches the
// game's random source, so sound leaves the game's random sequence alone.
inline float nextNoise(uint32_t& state) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return static_cast<int32_t>(state) * (1.0f / 2147483648.0f);
}

// The step of a one-pole low-pass at the cutoff: y += step * (x - y). The step lies in (0, 1), so
// the output never leaves the range of the input.
inline float lowpassStep(float cutoffHz) {
  const float w = kTwoPi * cutoffHz * kSampleTime;
  return w / (1 + w);
}

struct PanGains {
  float left;
  float right;
};

// Equal-power panning from a canvas x (0 left edge, kCanvasWidth right edge; beyond is held at the
// edge).
PanGains panFromCanvasX(float x);
