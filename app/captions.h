// Captions of the sounds that tell the player something, made from the same cues the mixer
// receives, so a caption shows from the frame its sound starts.
#pragma once

#include "game/cues.h"

// Takes the cues handed to the sound (an input's at once, a frame's at its end). Captions are
// made whether or not sound is on, so a player who cannot hear can turn it off.
void captionCues(const Cue* cues, int count);

// Ages the captions by a frame's time: each stays while its sound plays and at least 1 s.
void advanceCaptions(double dt);

// No captions, no lasting sound heard (a new session's start).
void clearCaptions();
