// The keys the page passes to the game, named as the browser's KeyboardEvent.code names them.
#pragma once

#include <string>

// "Enter 13 NumpadEnter 108 ShiftLeft 160 ...": each key's place on the keyboard, then the number
// of the key (app/key_names.h), separated by spaces. The page builds its key map from this list
// at start; each press then goes through the player's bindings in the game.
std::string pageKeyList();
