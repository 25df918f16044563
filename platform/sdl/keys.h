// Translation of SDL key codes into the game's virtual-key codes.
#pragma once

#include <SDL.h>

// The game's code for an SDL key (by the layout's key, not the physical position), or 0 when
// the key means nothing to the game.
int gameKeyFromSdl(SDL_Keycode key);

// The game's code for a key press, or 0 when the press is not game input: Alt combinations
// belong to the desktop (Alt+F4 and the like).
int gameKeyForPress(const SDL_Keysym& key);
