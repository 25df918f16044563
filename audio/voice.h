// A playing one-shot sound: where each of its layers stands, and how it adds itself to the mix.
#pragma once

#include <cstdint>

#include "audio/oscillator.h"
#include "audio/sounds.h"
#include "audio/synth.h"

struct LayerRun {
  int32_t start;      // sample of the sound at which the layer begins
  int32_t peakAt;     // sample at which the attack is over
  int32_t sweepEnd;   // sample at which the pitch stops moving
  int32_t end;        // first sample after the layer
  float attackStep;   // level added per sample during the attack
  float decayFactor;  // level kept per sample after the attack
  float sweepFactor;  // pitch kept per sample during the sweep
  float level;
  float hz;
  Oscillator oscillator;  // sine and triangle use its phase alone
  int32_t untilImpact;    // samples until the next impact of a layer of impacts
  int32_t impactRising;   // samples left of the impact's rise
  float impactPeak;
  float impact;  // the impacts' envelope
  float low1;    // the two low-pass poles of a noise or muffled layer
  float low2;
  float formants[2][2];  // a groan's two resonators: low and band outputs
};

struct Voice {
  const Sound* sound;  // nullptr: the voice is free
  int32_t position;    // samples played so far
  int32_t length;      // samples until the last layer ends
  PanGains pan;
  LayerRun layers[kMaxLayers];
};

void startVoice(Voice& voice, const Sound& sound, float canvasX);

// Ends the voice within 5 ms, fading every layer out from where it stands.
void fadeVoiceOut(Voice& voice);

// Adds the next frames of the voice to an interleaved stereo buffer and frees the voice once it
// has ended. noise is the mixer's own generator.
void addVoice(Voice& voice, float* stereo, int frames, uint32_t& noise);
