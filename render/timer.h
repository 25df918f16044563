// The timer of the level frames: the level's and the run's time to the hundredth, in the top
// bar between the hearts and the sensitivity, where the bar holds nothing else.
#pragma once

#include "raster/canvas.h"

constexpr int kTimerLeft = 164;
constexpr int kTimerLevelTop = 7;
constexpr int kTimerRunTop = 24;
constexpr int kTimerTextSize = 13;

// Nothing unless the timer is on.
void drawTimer(Canvas& canvas);

// A time as the timer shows it: minutes, seconds and hundredths, cut rather than rounded, so the
// shown time is never ahead of the clock.
struct TimeParts {
  int minutes;
  int seconds;
  int hundredths;
};
TimeParts timeParts(double seconds);
