// The keys the page passes to the game, named as the browser's KeyboardEvent.code names them.
#pragma once

#include <string>

// "Enter 13 NumpadEnter 13 ShiftLeft 16 ...": each key's place on the keyboard, then the game's key
// code, separated by spaces. The page builds its key map from this list at start, so the key
// codes have one home, the game's input table.
std::string pageKeyList();
