// The keys the page passes to the game, named as the browser's KeyboardEvent.code names them.
#pragma once

#include <string>
#include <string_view>

#include "app/replay_control.h"

// "Enter 13 NumpadEnter 108 ShiftLeft 160 ...": each key's place on the keyboard, then the number
// of the key (app/key_names.h), separated by spaces. The page builds its key map from this list
// at start; each press then goes through the player's bindings in the game.
std::string pageKeyList();

// The watcher's key of a replay at that place on the keyboard (KeyboardEvent.code); false for a
// key that steers nothing.
bool replayKeyFromCode(std::string_view code, ReplayKeyPress& press);
