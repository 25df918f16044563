// Fuzz target: any bytes as a list of cues arriving at the sound worklet, then mixed.
#include <algorithm>
#include <cmath>

#include "fuzz/support.h"
#include "fuzz/targets.h"
#include "platform/web/worklet_cues.h"
#include "platform/web/worklet_sound.h"

namespace {

constexpr int kBlock = 128;
constexpr int kBlocks = 8;

}  // namespace

// Whatever the list says, the mix of the blocks after it holds numbers within full scale.
const char* fuzzWorkletCues(const uint8_t* data, std::size_t size) {
  ByteReader in{data, size};
  const double nextFrame = takeValue<double>(in);
  qorWorkletReset();
  double* list = qorWorkletCueList();
  for (int i = 0; i < kWorkletCueListLength; ++i) list[i] = takeValue<double>(in);
  qorWorkletTakeCues(nextFrame);
  for (int block = 0; block < kBlocks; ++block) {
    const float* samples = qorWorkletMix(kBlock, nextFrame + block * kBlock);
    for (int i = 0; i < 2 * kBlock; ++i) {
      if (!std::isfinite(samples[i])) return "a sample is not a number";
      if (std::fabs(samples[i]) > 1) return "a sample lies past full scale";
    }
  }
  return nullptr;
}
