// Rendering of a one-shot sound's layers: oscillator or filtered noise, swept pitch, a linear
// attack, an exponential decay and a short fade at the end.
#include "audio/voice.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kFadeSamples = kSampleRate / 200;  // 5 ms

int32_t toSamples(float seconds) {
  return static_cast<int32_t>(seconds * kSampleRate + 0.5f);
}

LayerRun runOf(const Layer& layer) {
  LayerRun run{};
  run.start = toSamples(layer.delay);
  const int32_t attack = std::max(toSamples(layer.attack), 1);
  run.peakAt = run.start + attack;
  const int32_t sweep = toSamples(layer.sweep);
  run.sweepEnd = run.start + sweep;
  run.end = run.start + std::max(toSamples(layer.length), attack + kFadeSamples);
  run.attackStep = layer.gain / static_cast<float>(attack);
  run.decayFactor = layer.decay > 0 ? std::exp(-1.0f / (layer.decay * kSampleRate)) : 1.0f;
  run.sweepFactor = sweep > 0 ? std::pow(layer.toHz / layer.fromHz, 1.0f / sweep) : 1.0f;
  run.hz = layer.fromHz;
  return run;
}

// The first two formants of a low male "ah", and how sharp each resonance is.
constexpr float kFormantHz[2] = {650, 1080};
constexpr float kFormantGain[2] = {1.0f, 0.6f};
constexpr float kFormantDamping = 0.25f;  // 1/Q

float twoPoles(LayerRun& run, float value, float cutoffHz) {
  const float step = lowpassStep(cutoffHz);
  run.low1 += step * (value - run.low1);
  run.low2 += step * (run.low1 - run.low2);
  return run.low2;
}

// A saw through two resonators (state-variable filters) at the vowel's formants, over a little
// of its muffled body.
float groanOf(LayerRun& run, float saw) {
  float value = 0.3f * twoPoles(run, saw, 3 * run.hz);
  for (int i = 0; i < 2; ++i) {
    float& low = run.formants[i][0];
    float& band = run.formants[i][1];
    const float tune = 2 * sineOf(kFormantHz[i] / (2.0f * kSampleRate));
    low += tune * band;
    band += tune * (saw - low - kFormantDamping * band);
    value += kFormantGain[i] * kFormantDamping * band;
  }
  return value;
}

// The layer's next sample before its level: an oscillator, or noise through two low-pass poles
// at the swept cutoff.
float layerSample(const Layer& layer, LayerRun& run, uint32_t& noise) {
  switch (layer.wave) {
    case Wave::Sine:
    case Wave::Triangle: {
      const float phase = run.oscillator.phase;
      run.oscillator.phase = advancePhase(phase, run.hz);
      return layer.wave == Wave::Sine ? sineOf(phase) : 4 * std::fabs(phase - 0.5f) - 1;
    }
    case Wave::Square:
      return nextSquare(run.oscillator, run.hz);
    case Wave::Saw:
      return nextSaw(run.oscillator, run.hz);
    case Wave::MuffledSaw:
      return twoPoles(run, nextSaw(run.oscillator, run.hz), 3 * run.hz);
    case Wave::Groan:
      return groanOf(run, nextSaw(run.oscillator, run.hz));
    case Wave::Noise:
      break;
  }
  return twoPoles(run, nextNoise(noise), run.hz);
}

// A layer of impacts (debris coming down) is heard as separate knocks at about gateHz a second,
// each at a random moment and strength: a 1 ms rise, a 12 ms fall, over a faint bed.
constexpr int32_t kImpactRise = kSampleRate / 1000;
const float kImpactFall = std::exp(-1.0f / (0.012f * kSampleRate));

float gate(const Layer& layer, LayerRun& run, uint32_t& noise) {
  if (layer.gateHz <= 0) return 1;
  if (--run.untilImpact <= 0) {
    const float spread = 1 + 0.7f * nextNoise(noise);  // 0.3 to 1.7 of the mean interval
    run.untilImpact = static_cast<int32_t>(spread * kSampleRate / layer.gateHz);
    run.impactPeak = 0.6f + 0.4f * nextNoise(noise);
    run.impactRising = kImpactRise;
  }
  if (run.impactRising > 0) {
    run.impact += (run.impactPeak - run.impact) / static_cast<float>(run.impactRising--);
  } else {
    run.impact *= kImpactFall;
  }
  return 0.1f + run.impact;
}

void addLayer(const Layer& layer, LayerRun& run, const Voice& voice, float* stereo, int frames,
              uint32_t& noise) {
  const int first = std::max(run.start - voice.position, 0);
  const int last = std::min(run.end - voice.position, frames);
  for (int i = first; i < last; ++i) {
    const int32_t t = voice.position + i;
    if (t < run.peakAt) {
      run.level += run.attackStep;
    } else {
      run.level *= run.decayFactor;
    }
    if (t < run.sweepEnd) run.hz *= run.sweepFactor;
    float value = layerSample(layer, run, noise) * run.level * gate(layer, run, noise);
    const int32_t left = run.end - t;
    if (left < kFadeSamples) value *= static_cast<float>(left) / kFadeSamples;
    stereo[2 * i] += value * voice.pan.left;
    stereo[2 * i + 1] += value * voice.pan.right;
  }
}

}  // namespace

void startVoice(Voice& voice, const Sound& sound, float canvasX) {
  voice = Voice{};
  voice.sound = &sound;
  voice.pan = panFromCanvasX(canvasX);
  for (int i = 0; i < sound.layerCount; ++i) {
    voice.layers[i] = runOf(sound.layers[i]);
    voice.length = std::max(voice.length, voice.layers[i].end);
  }
}

void fadeVoiceOut(Voice& voice) {
  if (!voice.sound) return;
  voice.length = std::min(voice.length, voice.position + kFadeSamples);
  for (LayerRun& run : voice.layers) run.end = std::min(run.end, voice.position + kFadeSamples);
}

void addVoice(Voice& voice, float* stereo, int frames, uint32_t& noise) {
  if (!voice.sound) return;
  for (int i = 0; i < voice.sound->layerCount; ++i) {
    addLayer(voice.sound->layers[i], voice.layers[i], voice, stereo, frames, noise);
  }
  voice.position += frames;
  if (voice.position >= voice.length) voice.sound = nullptr;
}
