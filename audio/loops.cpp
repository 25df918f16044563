// The lasting sounds: a two-stroke chainsaw idling or revving, never two strokes alike, a pulsing
// warning tone that rises with VOK's aim, and a low room tone of filtered noise and mains hum.
#include "audio/loops.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kSmoothing = 1.0f / (0.015f * kSampleRate);  // follows a target in about 15 ms
constexpr float kCentreX = kCanvasCentreX;                   // in the loops' float arithmetic
// An engine spins up at once and runs down slowly: about 300 ms to fall back to idle.
constexpr float kRunDown = 1.0f / (0.1f * kSampleRate);
constexpr float kStrokeJitter = 0.06f;  // each stroke up to 6 % longer or shorter than the last

// The chainsaw idles at 40 strokes a second and revs to 140 at the end of a wind-up.
constexpr float kIdleHz = 40;
constexpr float kRevHz = 140;

float towards(float value, float target, float share) {
  return value + (target - value) * share;
}

// 1 at the reticle, 0 at the canvas edges and beyond.
float nearness(float canvasX) {
  return 1 - std::min(std::fabs(canvasX - kCentreX) / kCentreX, 1.0f);
}

// In the dark the saw is a dull, distant idle; lit and near the reticle it is louder and
// brighter; the wind-up opens it up further.
float chainsawTargetLevel(const Chainsaw& saw) {
  if (!saw.running) return 0;
  const float lit = saw.lit ? 0.05f + 0.06f * nearness(saw.canvasX) : 0;
  return (0.06f + lit) * (1 + 0.7f * saw.windup);
}

void addChainsaw(Chainsaw& saw, float* stereo, int frames, uint32_t& noise) {
  const float targetLevel = chainsawTargetLevel(saw);
  if (targetLevel == 0 && saw.level < 1e-5f) {
    saw.level = 0;
    return;
  }
  const float near = saw.lit ? nearness(saw.canvasX) : 0;
  const float targetHz = kIdleHz + (kRevHz - kIdleHz) * saw.windup * std::sqrt(saw.windup);
  const float targetCutoff = 500 + (saw.lit ? 700 + 1500 * near : 0) + 2500 * saw.windup;
  const float share = std::min((targetHz > saw.hz ? kSmoothing : kRunDown) * frames, 1.0f);
  saw.hz = towards(saw.hz, targetHz, share);
  saw.cutoff = towards(saw.cutoff, targetCutoff, share);
  saw.pan = panFromCanvasX(saw.canvasX);
  const float step = lowpassStep(saw.cutoff);
  for (int i = 0; i < frames; ++i) {
    saw.level = towards(saw.level, targetLevel, kSmoothing);
    // Each stroke: the saw's edge, with a burst of noise at the firing that dies over the stroke.
    const float burst = (1 - saw.engine.phase) * (1 - saw.engine.phase);
    const float before = saw.engine.phase;
    const float engine = 0.4f * burst * nextNoise(noise) + 0.6f * nextSaw(saw.engine, saw.strokeHz);
    if (saw.engine.phase < before) saw.strokeHz = saw.hz * (1 + kStrokeJitter * nextNoise(noise));
    saw.low1 += step * (engine - saw.low1);
    saw.low2 += step * (saw.low1 - saw.low2);
    const float value = saw.low2 * saw.level;
    stereo[2 * i] += value * saw.pan.left;
    stereo[2 * i + 1] += value * saw.pan.right;
  }
}

// A tone from 300 to 1200 Hz that pulses from 2 to 12 times a second as the aim runs out. Its
// pitch glides with the aim and, once he fires, holds where it was while the tone fades.
void addAimWarning(AimWarning& aim, float* stereo, int frames) {
  const float targetLevel = aim.progress > 0 ? 0.02f + 0.07f * aim.progress : 0;
  if (targetLevel == 0 && aim.level < 1e-5f) {
    aim.level = 0;
    aim.pitch = 0;
    return;
  }
  if (aim.progress > 0) {
    const bool starting = aim.level < 1e-5f;
    aim.pitch = starting ? aim.progress : towards(aim.pitch, aim.progress, kSmoothing * frames);
  }
  const float hz = 300 * (1 + 3 * aim.pitch);
  const float pulseHz = 2 + 10 * aim.pitch;
  aim.pan = panFromCanvasX(aim.canvasX);
  for (int i = 0; i < frames; ++i) {
    aim.level = towards(aim.level, targetLevel, kSmoothing);
    const float pulse = 0.5f + 0.5f * sineOf(aim.pulsePhase);
    const float value = sineOf(aim.phase) * pulse * aim.level;
    aim.phase = advancePhase(aim.phase, hz);
    aim.pulsePhase = advancePhase(aim.pulsePhase, pulseHz);
    stereo[2 * i] += value * aim.pan.left;
    stereo[2 * i + 1] += value * aim.pan.right;
  }
}

// Rumbling noise below 150 Hz under a faint 50 Hz hum, the same in both ears, with a little
// of the room's air between 150 and 500 Hz so that small speakers carry it too.
void addRoomTone(RoomTone& room, float* stereo, int frames, uint32_t& noise) {
  const float target = room.on ? 1.0f : 0.0f;
  if (!room.on && room.level < 1e-5f) {
    room.level = 0;
    return;
  }
  const float step = lowpassStep(150);
  const float airStep = lowpassStep(500);
  for (int i = 0; i < frames; ++i) {
    room.level = towards(room.level, target, kSmoothing);
    const float white = nextNoise(noise);
    room.low1 += step * (white - room.low1);
    room.low2 += step * (room.low1 - room.low2);
    room.air += airStep * (white - room.air);
    const float hum = 0.008f * sineOf(room.humPhase);
    room.humPhase = advancePhase(room.humPhase, 50);
    const float value = (0.1f * room.low2 + 0.05f * (room.air - room.low1) + hum) * room.level;
    stereo[2 * i] += value;
    stereo[2 * i + 1] += value;
  }
}

}  // namespace

void resetLoops(Loops& loops) {
  loops = Loops{};
  loops.chainsaw.hz = kIdleHz;
  loops.chainsaw.strokeHz = kIdleHz;
  loops.chainsaw.cutoff = 500;
  loops.chainsaw.canvasX = kCentreX;
  loops.aim.canvasX = kCentreX;
}

void addLoops(Loops& loops, float* stereo, int frames, uint32_t& noise) {
  addChainsaw(loops.chainsaw, stereo, frames, noise);
  addAimWarning(loops.aim, stereo, frames);
  addRoomTone(loops.room, stereo, frames, noise);
}
