// The watcher's bar of a steered replay, drawn over a copy of the canvas.
#include "app/replay_bar.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "render/toolkit.h"

namespace {

constexpr ColorRef kBarBack = 0x141414;
constexpr ColorRef kTrack = 0x505050;
constexpr ColorRef kPlayed = 0x2A9AF0;  // orange, as ColorRef is 0x00BBGGRR
constexpr ColorRef kMark = 0xF0F0F0;
constexpr int kTrackLeft = 32;
constexpr int kTrackRight = 690;
constexpr int kTextSize = 14;

int trackX(double seconds, double length) {
  const double share = length > 0 ? std::clamp(seconds / length, 0.0, 1.0) : 0.0;
  return kTrackLeft + static_cast<int>(share * (kTrackRight - kTrackLeft));
}

// Two bars while paused, a triangle while playing or seeking.
void drawPlayState(Canvas& canvas, int top, bool paused) {
  const int middle = top + kReplayBarHeight / 2;
  if (paused) {
    solidQuad(canvas, 10, middle - 6, 14, middle + 6, kMark);
    solidQuad(canvas, 18, middle - 6, 22, middle + 6, kMark);
    return;
  }
  const Point triangle[] = {{10, middle - 6}, {22, middle}, {10, middle + 6}};
  solidPolygon(canvas, triangle, 3, kMark);
}

void drawTrack(Canvas& canvas, int top, const Replay& replay) {
  const int middle = top + kReplayBarHeight / 2;
  const double length = replayLength(replay);
  solidQuad(canvas, kTrackLeft, middle - 2, kTrackRight, middle + 2, kTrack);
  const int played = trackX(replayPosition(replay), length);
  if (played > kTrackLeft) solidQuad(canvas, kTrackLeft, middle - 2, played, middle + 2, kPlayed);
  solidQuad(canvas, played - 1, middle - 6, played + 1, middle + 6, kPlayed);
  if (!replaySeeking(replay)) return;
  const double target = replay.frameEnds[std::size_t(replay.target - 1)];
  const int at = trackX(target, length);
  solidQuad(canvas, at - 1, middle - 6, at + 1, middle + 6, kMark);
}

// A time in whole hundredths of a second, so the minutes, seconds and hundredths agree. A
// recording's 32 MiB hold far fewer than the int's 5,965 hours.
int hundredthsOf(double seconds) {
  return static_cast<int>(std::clamp(std::floor(seconds * 100.0 + 0.5), 0.0, double(INT_MAX)));
}

// Minutes, then seconds to the hundredth: "1:05.20 / 10:00.00   2x".
void drawFigures(Canvas& canvas, int top, const Replay& replay) {
  const int at = hundredthsOf(replayPosition(replay));
  const int length = hundredthsOf(replayLength(replay));
  char text[96];
  std::snprintf(text, sizeof text, "%d:%02d.%02d / %d:%02d.%02d   %gx", at / 6000, at / 100 % 60,
                at % 100, length / 6000, length / 100 % 60, length % 100,
                kReplaySpeeds[replay.speed]);
  drawText(canvas, kCanvasWidth - 8, top + 4, text, kTextSize, kMark, AlignRight);
}

}  // namespace

void drawReplayBar(const Canvas& canvas, const Replay& replay, Canvas& shown) {
  if (shown.width != canvas.width || shown.height != canvas.height) {
    shown = makeCanvas(canvas.width, canvas.height);
  }
  std::copy(canvas.pixels.begin(), canvas.pixels.end(), shown.pixels.begin());
  const int top = shown.height - kReplayBarHeight;
  solidQuad(shown, 0, top, shown.width, shown.height, kBarBack);
  drawPlayState(shown, top, replay.paused);
  drawTrack(shown, top, replay);
  drawFigures(shown, top, replay);
}
