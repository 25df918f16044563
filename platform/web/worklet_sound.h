// The sound worklet's mixer: the game's mixer built on its own as a small WebAssembly module
// (qor_sound.wasm, no JavaScript of emscripten's around it) that the browser's audio thread runs
// (platform/web/sound_worklet.js). It mixes each block as the browser asks for it, from the cues
// the page sends, so a key's sound waits for no ring the page's thread must keep full, and the
// sounds play on while that thread is held off.
#pragma once

extern "C" {

// Where the worklet puts a list of cues from the page (platform/web/worklet_cues.h), and its
// length in doubles.
double* qorWorkletCueList();
int qorWorkletCueListLength();

// The list put there arrived as the block starting at audio frame `nextFrame` is next to be
// mixed: its cues wait, each for the frame its stamp says. A list the page cannot have written
// (a count out of range, an unknown kind) is dropped whole or in part.
void qorWorkletTakeCues(double nextFrame);

// The block of `frames` frames starting at audio frame `firstFrame`: that many left samples,
// then as many right ones; overwritten by the next call.
const float* qorWorkletMix(int frames, double firstFrame);

// Silence, sound on, nothing waiting, the page's clock not yet known.
void qorWorkletReset();
}
