// The audio device: opened once at start-up, fed by the mixer from SDL's audio thread.
#pragma once

// Opens the default device at 48 kHz stereo with buffers of 512 frames and routes the frames'
// cues to it. Where none opens, says so in one line on stderr and leaves the game silent.
void openSoundDevice();

// Stops the audio thread before the program ends, so the last samples are written out whole.
void closeSoundDevice();
