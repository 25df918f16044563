// The sounds that last as long as a state does: Z19's chainsaw, VOK's aim warning and the room
// tone. Each follows the values of its state cues, smoothed so that no change clicks.
#pragma once

#include <cstdint>

#include "audio/oscillator.h"
#include "audio/synth.h"

struct Chainsaw {
  bool running;    // Z19 is up on level 1
  bool lit;        // the flashlight is on
  float windup;    // progress of the wind-up, 0..1
  float canvasX;   // Z19's centre
  float level;     // smoothed loudness
  float hz;        // smoothed engine speed
  float strokeHz;  // the speed of this stroke: the engine speed, a little off
  float cutoff;    // smoothed brightness
  Oscillator engine;
  float low1;
  float low2;
  PanGains pan;
};

struct AimWarning {
  float progress;  // of VOK's aim, 0..1; 0 while he pauses
  float pitch;     // the progress the tone sounds, glided and held through the fade
  float canvasX;
  float level;
  float phase;
  float pulsePhase;
  PanGains pan;
};

struct RoomTone {
  bool on;
  float level;
  float humPhase;
  float low1;
  float low2;
  float air;  // the one pole of the air above the rumble
};

struct Loops {
  Chainsaw chainsaw;
  AimWarning aim;
  RoomTone room;
};

void resetLoops(Loops& loops);

// Adds the next frames of every loop to an interleaved stereo buffer. The loops' targets are
// read once per call, so a call should cover at most a few milliseconds.
void addLoops(Loops& loops, float* stereo, int frames, uint32_t& noise);
