// One audio device buffer of the mix, each waiting cue started at the sample its time stamp
// asks for rather than at the buffer's first: the sounds keep the spacing of the key presses
// that caused them, whatever the buffer's length.
#pragma once

#include <cstdint>

#include "audio/cue_ring.h"
#include "audio/mixer.h"

// The buffer being mixed stands for the last `frames` samples' worth of time before `now` (on the
// clock the cues were stamped with, ticksPerSecond ticks a second): a cue stamped that long ago
// starts at its first sample, one stamped just now at its last. Older cues start at the first.
void mixBuffer(Mixer& mixer, CueRing& ring, float* stereo, int frames, uint64_t now,
               uint64_t ticksPerSecond);
