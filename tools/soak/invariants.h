// The ranges the game state keeps after every frame, checked by the soak run.
#pragma once

#include <string>

#include "game/game.h"

// True when every invariant holds; otherwise false with the first broken one described.
bool checkInvariants(const GameState& state, std::string& broken);
