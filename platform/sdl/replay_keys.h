// The watcher's keys of a steered replay, by their place on the keyboard whatever the layout.
#pragma once

#include <SDL.h>

#include "app/replay_control.h"

// False for a key that steers nothing.
bool replayKeyFromSdl(SDL_Scancode scancode, ReplayKeyPress& press);
