// The window's icon, compiled in from assets/icon/qor-256.png.
#pragma once

#include <SDL.h>

void setWindowIcon(SDL_Window* window);
