// The cues the page sends the sound worklet, as one list of numbers (doubles, so the page's
// clock keeps its microseconds): the count, the page's clock as the list was taken, then for
// each cue its kind, canvas x, amount and the page's clock as it was handed over.
#pragma once

constexpr int kWorkletCueMost = 256;  // more than a frame and its inputs hand over
constexpr int kWorkletCueFields = 4;
constexpr int kWorkletCueListLength = 2 + kWorkletCueFields * kWorkletCueMost;
