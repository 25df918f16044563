// The page's sound: the game's mixer on the page's one thread. Every cue is stamped with the
// page's clock as it is handed over and starts at its own sample of the next stretch of the mix,
// as in the window; the page asks for stretches of any length as the browser's audio runs on.
#pragma once

#include <cstdint>

#include "audio/synth.h"

// The longest stretch the page takes at once: 85 ms at 48 kHz.
constexpr int kPageSoundMostFrames = 4096;

// Microseconds on a clock that never goes back (the browser's performance.now on the page).
using PageSoundClock = uint64_t (*)();

// Silence, no cue waiting, and the mixer made the receiver of every cue, stamped on `stampClock`.
void startPageSound(PageSoundClock stampClock);

// The next `frames` frames of the mix (clamped to 0..kPageSoundMostFrames): that many left
// samples, then as many right ones; overwritten by the next call. The stretch stands for the
// time just before the call, so a cue stamped d before it starts d before the stretch's end (at
// its first sample when older): a cue is heard the same time after its stamp whenever the page
// asks, as long as the page asks before the stretch's length has passed.
const float* mixPageSound(int frames);
