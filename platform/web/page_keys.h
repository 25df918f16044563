// The keys the page passes to the game, named as the browser's KeyboardEvent.code names them.
#pragma once

#include <string>
#include <string_view>

#include "app/replay_control.h"

// "Enter 13 NumpadEnter 13 ShiftLeft 16 ...": each key's place on the keyboard, then the game's key
// code, separated by spaces. The page builds its key map from this list at start, so the key
// codes have one home, the game's input table.
std::string pageKeyList();

// The watcher's key of a replay at that place on the keyboard (KeyboardEvent.code); false for a
// key that steers nothing.
bool replayKeyFromCode(std::string_view code, ReplayKeyPress& press);
