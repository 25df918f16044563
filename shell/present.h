// Placing the finished canvas in the window: screen shake, fullscreen letterbox, mouse mapping.
#pragma once

#include "game/game.h"

struct CanvasOffset {
  int x;
  int y;
};

struct PresentRect {
  int x;
  int y;
  int width;
  int height;
};

// The canvas offset of the screen shake, in window pixels. Draws two random numbers only on
// Level1 while shakeTimer > 0; elsewhere (0, 0) without drawing.
CanvasOffset drawShakeOffset();

// Where the canvas goes in a window of the given client size. Windowed: 1:1 at the shake offset.
// Fullscreen: updates viewScale, letterboxX and letterboxY, then the scaled letterbox rectangle.
PresentRect placeCanvas(int clientWidth, int clientHeight, CanvasOffset shake);

// Maps a window client position to canvas coordinates (undoing the fullscreen letterbox).
CanvasOffset windowToCanvas(int clientX, int clientY);

// The game record's side of the fullscreen toggle. Entering keeps the window's rectangle for the
// way back; leaving returns to 1:1 with no letterbox.
void markFullscreenEntered(const WindowRect& windowRect);
void markFullscreenLeft();

// F11 where there is no window (the headless driver, the soak): a pretend screen the size of the
// canvas, so the scale stays 1 and there is no letterbox.
void toggleWindowlessFullscreen();
