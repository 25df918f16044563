// The audio device: opened at start-up, fed by the mixer from SDL's audio thread, and opened
// again when it is lost.
#pragma once

#include <SDL.h>

#include "audio/mixer.h"

// Opens the default device at 48 kHz stereo with buffers of 512 frames and routes the frames'
// cues to it. Where none opens, says so in one line on stderr and leaves the game silent.
void openSoundDevice();

// True when the event was about a sound device, and has been handled. When the open device goes
// away (a headset unplugged, the sound server restarted), the game says so in one line and in the
// level banner, closes it, and tries to open the default device every 2 s on a thread of its
// own, so no frame waits; the lasting sounds carry on from where they stood when it returns.
bool handleSoundDeviceEvent(const SDL_Event& event);

// A replay sought to another moment: the device's mixer becomes that moment's, and the cues still
// waiting for the old one are dropped. Nothing happens while no device is open (a lost device's
// reopening thread owns the mixer then).
void adoptReplaySound(const Mixer& replayMixer);

// Stops the audio thread before the program ends, so the last samples are written out whole.
void closeSoundDevice();

// How the device fares: for the tests and the end-to-end script.
struct SoundDeviceState {
  SDL_AudioDeviceID device;  // 0 while none is open
  int reopenAttempts;        // since the last loss
};
SoundDeviceState soundDeviceState();
