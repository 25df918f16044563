// For each frame in: the peak between it and its neighbours gives the gain it asks for; the
// lowest gain asked within the look-ahead is held, released slowly, and averaged over the
// look-ahead, so the gain reaches the lowest asked for exactly as that frame comes out, without
// a step. Taking the lowest over a window and averaging over another of the same length is what
// makes the average reach it in time.
#include "audio/limiter.h"

#include <algorithm>
#include <iterator>

#include "audio/synth.h"

namespace {

constexpr float kRelease = 1.0f / (0.1f * kSampleRate);  // the gain recovers fully in 100 ms

float lowest(const float* values, int count) {
  return *std::min_element(values, values + count);
}

float mean(const float* values, int count) {
  float sum = 0;
  for (int i = 0; i < count; ++i) sum += values[i];
  return sum / static_cast<float>(count);
}

}  // namespace

void resetLimiter(Limiter& limiter) {
  limiter = Limiter{};
  std::fill(std::begin(limiter.asked), std::end(limiter.asked), 1.0f);
  std::fill(std::begin(limiter.held), std::end(limiter.held), 1.0f);
  limiter.released = 1;
  limiter.gain = 1;
}

void limitFrame(Limiter& limiter, float& left, float& right) {
  float peak = 0;
  const float in[2] = {left, right};
  for (int channel = 0; channel < 2; ++channel) {
    float* recent = limiter.recent[channel];
    std::copy(recent + 1, recent + kTruePeakTaps, recent);
    recent[kTruePeakTaps - 1] = in[channel];
    peak = std::max(peak, truePeakAround(recent));
  }
  limiter.asked[limiter.lookAt] = peak > kLimiterCeiling ? kLimiterCeiling / peak : 1.0f;
  limiter.released = std::min(lowest(limiter.asked, kLookAhead), limiter.released + kRelease);
  limiter.held[limiter.lookAt] = limiter.released;
  limiter.lookAt = (limiter.lookAt + 1) % kLookAhead;
  limiter.gain = mean(limiter.held, kLookAhead);

  // The frame that left the peak reader kTruePeakLatency frames ago enters the delay now.
  float out[2];
  for (int channel = 0; channel < 2; ++channel) {
    float& slot = limiter.delayed[channel][limiter.delayAt];
    out[channel] = slot * limiter.gain;
    slot = limiter.recent[channel][kTruePeakTaps - 1 - kTruePeakLatency];
  }
  limiter.delayAt = (limiter.delayAt + 1) % (kLookAhead - 1);
  left = out[0];
  right = out[1];
}
