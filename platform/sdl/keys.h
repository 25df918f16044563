// Translation of SDL key codes into the keys the game knows by name (app/key_names.h).
#pragma once

#include <SDL.h>

// The key for an SDL key (by the layout's key, not the physical position), or 0 when the game
// knows no such key.
int keyFromSdl(SDL_Keycode key);

// The key of a press, or 0 when the press is not game input: Alt combinations belong to the
// desktop (Alt+F4 and the like).
int keyForPress(const SDL_Keysym& key);
