// The script's commands that act on the game itself, carried out the same way by the headless
// driver and by a recording replayed in the window.
#pragma once

#include "app/script.h"

// Carries out a seed, reset, set, sound, language, key, mouse or focus command and returns true;
// returns false, doing nothing, for the commands each runner carries out its own way (frames,
// checks, quit).
bool applyGameInput(const Command& command);
