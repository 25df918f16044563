// The page's sound: every cue is stamped with the page's clock as it is handed over. Where the
// browser has a sound worklet the cues wait to be sent to it, and it mixes; elsewhere the page
// mixes them here, each started at its own sample of the next stretch, as in the window.
#pragma once

#include <cstdint>

#include "audio/synth.h"

// Microseconds on a clock that never goes back (the browser's performance.now on the page).
using PageSoundClock = uint64_t (*)();

// Silence, no cue waiting, the page mixing, and the mixer made the receiver of every cue,
// stamped on `stampClock`.
void startPageSound(PageSoundClock stampClock);

// True: from now on the cues wait for the worklet (takeWorkletCues) rather than for the page's
// own mix; false: back to the page's mix (the worklet failed).
void mixPageSoundInWorklet(bool inWorklet);

// The cues waiting for the worklet, taken, as the list that platform/web/worklet_cues.h lays
// out; overwritten by the next call. Cues beyond its room are dropped (the states come again
// with the next frame).
const double* takeWorkletCues();

// The next `frames` frames of the page's own mix (clamped to 0..kStretchMostFrames): that many
// left samples, then as many right ones; overwritten by the next call. The stretch stands for the
// time just before the call, so a cue stamped d before it starts d before the stretch's end (at
// its first sample when older): a cue is heard the same time after its stamp whenever the page
// asks, as long as the page asks before the stretch's length has passed.
const float* mixPageSound(int frames);
