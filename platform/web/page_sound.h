// The page's sound: the game's mixer on the page's one thread. The frame's cues go straight into
// the mixer, and the page takes samples from it in chunks as the browser's audio clock runs on.
#pragma once

#include "audio/synth.h"

// Frames the page hands the browser at a time: 21 ms at 48 kHz, each chunk one audio buffer.
constexpr int kPageSoundChunk = 1024;

// Left and right apart, as the browser's audio buffers take them.
struct PageSoundChunk {
  float left[kPageSoundChunk];
  float right[kPageSoundChunk];
};

// Silence, and the mixer made the receiver of every frame's cues.
void startPageSound();

// The next kPageSoundChunk frames of the mix; the chunk is overwritten by the next call.
const PageSoundChunk& mixPageSoundChunk();
