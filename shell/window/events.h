// Turns SDL events into the game's key and mouse handlers and the window's own actions.
#pragma once

#include <SDL.h>

void handleWindowEvent(const SDL_Event& event);
