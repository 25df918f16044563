// Counting flashes in a run of frames: how much of the canvas each frame makes brighter or darker
// by a given step of relative luminance, and the flashes those changes make.
#pragma once

#include "raster/canvas.h"

// A pixel counts as changed when its relative luminance moves by at least this much and the
// darker of its two values is below kFlashDarkerBelow; a frame whose changed pixels in one
// direction cover more than kFlashArea of the canvas is one change of a flash.
constexpr double kFlashStep = 0.1;
constexpr double kFlashDarkerBelow = 0.8;
constexpr double kFlashArea = 0.25;

// The parts of the canvas (0..1) one frame made brighter and darker.
struct FrameChange {
  double brighter;
  double darker;
};
FrameChange compareFrames(const Canvas& before, const Canvas& after);

// What a run of frames shows. A flash is a pair of opposing changes: a change in one direction
// followed by the next one in the other.
struct FlashTally {
  int frames = 0;
  double seconds = 0;
  double largestChange = 0;    // the largest brighter or darker part of any one frame
  int largestChangeFrame = 0;  // 1-based
  int flashes = 0;
  int mostInOneSecond = 0;  // the most flashes that end within any one second
  int lastDirection = 0;    // +1 brighter, -1 darker, 0 none since the last flash
  static constexpr int kRecentCapacity = 64;
  double recentFlashEnds[kRecentCapacity] = {};  // the times the latest flashes ended, a ring
};

// Adds one frame of the given duration and its change from the frame before.
void tallyFrame(FlashTally& tally, const FrameChange& change, double seconds);
