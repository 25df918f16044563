// Reading a capture of what a program played: where a key's sound begins, over what was heard
// before it, and where a steady tone drops out.
#pragma once

#include <vector>

struct OnsetSearch {
  int from;        // the earliest sample that may begin the sound
  int length;      // how many samples from there are searched
  int background;  // how many samples before `from` set the level the sound must rise above
  float ratio;     // the onset's magnitude exceeds the background's peak times this ...
  float floor;     // ... and this, so silence before it does not make any speck an onset
};

// The index of the first sample in [from, from + length) whose magnitude exceeds both the
// largest magnitude among the `background` samples before `from` times `ratio`, and `floor`;
// -1 when there is none. Ranges reaching past either end of the capture are cut at it.
int findOnset(const std::vector<float>& samples, const OnsetSearch& search);

// How many times a steady tone falls silent: runs of at least `shortest` samples in a row whose
// magnitude stays under `quiet` (a tone well above it passes under it for less than a sample at
// each zero crossing). A run still going at the capture's end counts too.
int countDropouts(const std::vector<float>& samples, int shortest, float quiet);
