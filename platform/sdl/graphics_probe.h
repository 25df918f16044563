// What the display and the graphics driver say about themselves, for choosing how to present.
#pragma once

#include <SDL.h>

#include <string>

// False only when the display certainly offers no direct rendering, so every graphics API on it
// would draw on the processor (a virtual X server). Anywhere it cannot tell: true.
bool displayMayAccelerate(SDL_Window* window);

// The graphics driver's own name for the renderer's device (for OpenGL, GL_RENDERER, such as
// "llvmpipe (LLVM 15.0.6, 256 bits)"); empty for renderers that do not say.
std::string rendererDeviceName(SDL_Renderer* renderer);
