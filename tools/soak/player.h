// The soak run's player: random but legal input between frames, and the frame lengths.
#pragma once

#include <string>
#include <vector>

#include "tools/soak/soak_random.h"

// Installs the player's stand-ins for the window: F11 switches fullscreen on a pretend screen
// the size of the canvas; closing the window saves and starts the game afresh, as a new launch.
void startSoakPlayer();

// A few input events for one pass of the frame loop, each logged as the driver's script line.
// Mostly random keys of the table, mouse buttons, moves and drags; now and then the moves of a
// player who drags the enemy under the reticle and fires, steps aside from a threat or, once it
// has died in this launch, types the cheat code, so that every screen is reached.
void playRandomInput(SoakRandom& random, std::vector<std::string>& log);

// The elapsed time of the next frame: 0 to 0.1 s, with 0 and 1/60 s exactly now and then.
double chooseFrameTime(SoakRandom& random);
