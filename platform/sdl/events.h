// Turns SDL events into the game's key and mouse handlers and the window's own actions.
#pragma once

#include <SDL.h>

// Everything: the keyboard, the mouse, controllers, focus, the window's own keys and its close.
void handleWindowEvent(const SDL_Event& event);

// While a recording is being watched, the game takes no input: only the close box, repainting,
// screenshots and the sound device are handled.
void handleWindowEventWhileWatching(const SDL_Event& event);
