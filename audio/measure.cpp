// Rendering cues off-line and measuring the result, for the sound tool and the tests.
#include "audio/measure.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kAudibleFloor = 0.001f;  // -60 dBFS

}  // namespace

std::vector<float> renderCues(const std::vector<Cue>& cues, float seconds) {
  // Static, so every call shares this one mixer and calls must not overlap; the reset below keeps
  // one rendering from leaking into the next.
  static Mixer mixer;  // large; kept off the stack
  resetMixer(mixer);
  for (const Cue& cue : cues) applyCue(mixer, cue);
  // Seconds are cut to whole frames before doubling, so the buffer always holds complete left and
  // right pairs.
  std::vector<float> stereo(2 * static_cast<size_t>(seconds * kSampleRate));
  mixSamples(mixer, stereo.data(), static_cast<int>(stereo.size() / 2));
  return stereo;
}

SoundFigures measureSound(const std::vector<float>& stereo) {
  SoundFigures figures{};
  size_t lastAudible = 0;
  for (size_t i = 0; i < stereo.size(); ++i) {
    const float magnitude = std::fabs(stereo[i]);
    figures.peak = std::max(figures.peak, magnitude);
    if (magnitude >= kAudibleFloor) lastAudible = i + 1;
  }
  // Rounds up to whole frames: if the last audible sample is index 4, the left of the third frame,
  // lastAudible is 5 and this gives 3. Silence gives 0.
  const size_t frames = (lastAudible + 1) / 2;
  figures.seconds = static_cast<float>(frames) / kSampleRate;
  figures.rms = loudnessBetween(stereo, 0, figures.seconds);
  return figures;
}

float loudnessBetween(const std::vector<float>& stereo, float from, float to) {
  const size_t first = std::min(2 * static_cast<size_t>(from * kSampleRate), stereo.size());
  const size_t last = std::min(2 * static_cast<size_t>(to * kSampleRate), stereo.size());
  // An empty or reversed range, or one past the end, reads as silence instead of dividing by zero.
  if (last <= first) return 0;
  double sum = 0;
  for (size_t i = first; i < last; ++i) sum += static_cast<double>(stereo[i]) * stereo[i];
  return static_cast<float>(std::sqrt(sum / static_cast<double>(last - first)));
}
