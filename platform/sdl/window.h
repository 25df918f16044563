// The game window: its creation, the presentation of the canvas, fullscreen, and its end.
#pragma once

#include "app/present.h"
#include "raster/canvas.h"

// Before SDL starts its video: on a high-DPI screen the window is 960x600 points of 1/96 inch,
// as many more pixels as the screen has, and the canvas scaled into them (Windows).
void measureWindowsInPoints();

// Creates the hidden 960x600 window, its renderer and the texture the canvas is copied into.
// False when any of them cannot be made; SDL_GetError then says why.
bool createGameWindow();
void showGameWindow();

// Copies the canvas into the window at the shake offset (scaled and letterboxed in
// fullscreen) and shows it.
void presentCanvas(const Canvas& canvas, CanvasOffset shake);
// Shows the last presented frame again, placed for the current window size.
void presentLastFrame();

void toggleFullscreen();  // F11: desktop-sized fullscreen and back to the earlier window
// A replay's seek brings back a record that may be fullscreen where the window is not, or the
// other way round: the window follows the record and leaves it as it is, so the record keeps the
// rectangle straight play kept.
void followRecordedFullscreen();

// Saves the progress and releases the window; the frame loop ends at its next check.
void destroyGameWindow();
bool gameWindowDestroyed();
// False while the window is minimised or hidden: nothing the game draws can be seen.
bool gameWindowShown();
