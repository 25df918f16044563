// Game controllers through SDL's game-controller API: plugging in and out, and their buttons,
// triggers and sticks handed to the platform-free gamepad mapping.
#pragma once

#include <SDL.h>

// Starts SDL's game-controller subsystem. Controllers already plugged in then arrive as
// SDL_CONTROLLERDEVICEADDED events. False (and the game plays without them) when it cannot start.
bool startGamepads();

// True when the event was a controller's, and has been handled.
bool handlePadEvent(const SDL_Event& event);

// True for a controller plugged in or out: handled even while the game takes no input, so a
// controller plugged in then works once it does.
bool isPadPlugging(const SDL_Event& event);
