// The audio device: opened at start-up and again when it is lost, each time by a thread of its
// own, and fed by the mixer from SDL's audio thread.
#pragma once

#include <SDL.h>

#include "audio/mixer.h"

// Starts opening the default device at 48 kHz stereo with buffers of 512 frames, and returns at
// once: a sound server that does not answer holds up neither the first frame nor any key. The
// frames' cues go to the device once it is open. Where none opens, says so in one line on stderr
// and leaves the game silent. SDL's audio is started on that thread too, so every other part of
// SDL the game uses is started before this is called.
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
// An opening or a close still waiting inside SDL for a sound server is waited for 0.2 s at most
// and then left there (an opening closes what it opens later), so the game ends at once.
void closeSoundDevice();

// How the device fares: for the tests and the end-to-end script.
struct SoundDeviceState {
  SDL_AudioDeviceID device;  // 0 while none is open
  int reopenAttempts;        // since the last loss
  bool opening;              // a thread is trying to open one
  int threadsInFlight;       // opening or closing a device, left by the game or not
};
SoundDeviceState soundDeviceState();
