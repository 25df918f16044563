// The onset: the background's peak first, then the first sample above the bar it sets. The
// dropouts: quiet runs counted as they end.
#include "audio/capture.h"

#include <algorithm>
#include <cmath>

int findOnset(const std::vector<float>& samples, const OnsetSearch& search) {
  const int count = static_cast<int>(samples.size());
  const int from = std::max(search.from, 0);
  const int end = std::min(count, from + std::max(search.length, 0));
  float backgroundPeak = 0;
  for (int i = std::max(search.from - search.background, 0); i < std::min(from, count); ++i) {
    backgroundPeak = std::max(backgroundPeak, std::abs(samples[i]));
  }
  const float bar = std::max(backgroundPeak * search.ratio, search.floor);
  for (int i = from; i < end; ++i) {
    if (std::abs(samples[i]) > bar) return i;
  }
  return -1;
}

int countDropouts(const std::vector<float>& samples, int shortest, float quiet) {
  int dropouts = 0;
  int run = 0;
  for (const float sample : samples) {
    if (std::abs(sample) < quiet) {
      ++run;
      continue;
    }
    if (run >= shortest) ++dropouts;
    run = 0;
  }
  return run >= shortest ? dropouts + 1 : dropouts;
}
