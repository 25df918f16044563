// Sound in the frame: the player's sound switch, and the hand-over of each frame's cues to
// whatever plays them (the window layer's audio device, a test, nothing at all).
#pragma once

#include "game/cues.h"
#include "game/game.h"

// The player's switch (M). Not part of the game's state: the rules never see it. Saved as the
// save file's optional third number.
extern bool soundOn;

// The screen of the last frame whose cues were passed on: a screen entered since sounds its sting
// once.
extern ScreenState screenHeard;

// Receives every cue of a frame, once per frame, on the game's thread.
using CueSink = void (*)(const Cue* cues, int count);
void setCueSink(CueSink sink);  // nullptr: the cues go nowhere
CueSink currentCueSink();       // what setCueSink last installed

// M: flips the switch, names the new state in the banner on the level screens, and saves it.
void toggleSound();

// Right after an input is handled: the cues it caused (the shot of a key press) go to the sink
// at once rather than at the end of the next frame. With sound off they are dropped.
void passInputCues();

// The last step of every frame: the rules' cues, the sting of a screen just entered, and the
// states the lasting sounds follow go to the sink; then the list is empty for the next frame.
void passFrameCues();
