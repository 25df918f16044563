// Flashes counted from the relative luminance of consecutive frames.
#include "tools/flashes/flash_count.h"

#include <algorithm>
#include <cmath>

#include "render/layer_strength.h"

// Measures how far the picture flickers: each pair of frames is reduced to the parts of the canvas
// that brightened and darkened, and a running tally turns those parts into flashes. tallyFrame
// takes the result of compareFrames frame by frame, in playing order, and noteDirection pairs
// opposing changes, keeping its state in the FlashTally. Two frames with no pixels in common, such
// as an empty canvas before the first frame, give no change.
FrameChange compareFrames(const Canvas& before, const Canvas& after) {
  const std::size_t count = std::min(before.pixels.size(), after.pixels.size());
  if (count == 0) return {0, 0};
  std::size_t brighter = 0;
  std::size_t darker = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (before.pixels[i] == after.pixels[i]) continue;
    const double from = relativeLuminance(before.pixels[i]);
    const double to = relativeLuminance(after.pixels[i]);
    if (std::min(from, to) >= kFlashDarkerBelow || std::abs(to - from) < kFlashStep) continue;
    (to > from ? brighter : darker) += 1;
  }
  return {static_cast<double>(brighter) / count, static_cast<double>(darker) / count};
}

namespace {

// The order within the ring does not matter here, since every kept time is compared. A flash that
// ended exactly at since is left out.
int flashesEndingSince(const FlashTally& tally, double since) {
  const int kept = std::min(tally.flashes, FlashTally::kRecentCapacity);
  int count = 0;
  for (int i = 0; i < kept; ++i) count += tally.recentFlashEnds[i] > since ? 1 : 0;
  return count;
}

// Expects tally.seconds to include the current frame already, as it becomes the flash's end time.
void noteDirection(FlashTally& tally, int direction) {
  if (tally.lastDirection == 0 || tally.lastDirection == direction) {
    tally.lastDirection = direction;
    return;
  }
  tally.recentFlashEnds[tally.flashes % FlashTally::kRecentCapacity] = tally.seconds;
  tally.flashes += 1;
  // The closing change does not open the next flash: up, down, up, down is two flashes, not three.
  tally.lastDirection = 0;
  tally.mostInOneSecond =
      std::max(tally.mostInOneSecond, flashesEndingSince(tally, tally.seconds - 1));
}

}  // namespace

// A frame that both brightens and darkens large parts counts its larger change first.
void tallyFrame(FlashTally& tally, const FrameChange& change, double seconds) {
  tally.frames += 1;
  tally.seconds += seconds;
  const double largest = std::max(change.brighter, change.darker);
  if (largest > tally.largestChange) {
    tally.largestChange = largest;
    tally.largestChangeFrame = tally.frames;
  }
  // With +1 pending, 0.3 brighter and 0.4 darker, the darkening closes the flash and the
  // brightening opens the next. A tie counts as brighter first.
  const int first = change.brighter >= change.darker ? 1 : -1;
  const double firstPart = first > 0 ? change.brighter : change.darker;
  const double secondPart = first > 0 ? change.darker : change.brighter;
  if (firstPart > kFlashArea) noteDirection(tally, first);
  if (secondPart > kFlashArea) noteDirection(tally, -first);
}
