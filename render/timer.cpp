// The level's and the run's time, drawn from the game's own clocks.
#include "render/timer.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "game/game.h"
#include "game/texts.h"
#include "game/view_options.h"
#include "render/toolkit.h"

namespace {

constexpr ColorRef kTimerColor = 0xC8D8D8;

void drawTime(Canvas& canvas, int top, TextId format, double seconds) {
  const TimeParts parts = timeParts(seconds);
  char text[64];
  std::snprintf(text, sizeof text, textOf(format), parts.minutes, parts.seconds, parts.hundredths);
  drawText(canvas, kTimerLeft, top, text, kTimerTextSize, kTimerColor, AlignLeft);
}

}  // namespace

// The clocks stay below 1e7 s, so the minutes fit an int. A clock summed from frame times such as
// 0.05 lands a hair below the hundredth it stands for; the tolerance keeps that hundredth.
TimeParts timeParts(double seconds) {
  constexpr double kSumTolerance = 1e-6;  // in hundredths
  const int64_t hundredths =
      seconds > 0 ? static_cast<int64_t>(std::floor(seconds * 100 + kSumTolerance)) : 0;
  return {static_cast<int>(hundredths / 6000), static_cast<int>(hundredths / 100 % 60),
          static_cast<int>(hundredths % 100)};
}

void drawTimer(Canvas& canvas) {
  if (!viewOptions.timer) return;
  drawTime(canvas, kTimerLevelTop, TextId::TimerLevel, game.lv);
  drawTime(canvas, kTimerRunTop, TextId::TimerRun, runTime());
}
