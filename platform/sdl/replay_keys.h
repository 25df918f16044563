// The watcher's keys of a steered replay, by their place on the keyboard whatever the layout.
#pragma once

#include <SDL.h>

#include "app/replay_control.h"

struct ReplayKeyPress {
  ReplayKey key;
  int tenth;  // the digit of ToTenth
};

// False for a key that steers nothing.
bool replayKeyFromSdl(SDL_Scancode scancode, ReplayKeyPress& press);
