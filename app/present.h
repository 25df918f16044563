// Placing the finished canvas in the window: screen shake, fullscreen letterbox, mouse mapping.
#pragma once

#include "game/game.h"
#include "raster/canvas.h"

struct CanvasOffset {
  int x;
  int y;
};

// The canvas offset of the screen shake, in window pixels. Draws two random numbers only on
// Level1 while shakeTimer > 0; elsewhere (0, 0) without drawing. With no screen shake the draws
// are still taken, so the game goes on as it would, and the offset is (0, 0).
CanvasOffset drawShakeOffset();

// The letterbox rule: the canvas at the largest scale that fits the client area, centred.
struct Letterbox {
  double scale;
  PixelRect rect;
};
Letterbox fitCanvas(int clientWidth, int clientHeight);

// Where the canvas goes in a window of the given client size. Windowed: 1:1 at the shake offset.
// Fullscreen: updates viewScale, letterboxX and letterboxY, then the scaled letterbox rectangle.
PixelRect placeCanvas(int clientWidth, int clientHeight, CanvasOffset shake);

// The place in the window's own units (those of its size and of the mouse's positions, which on
// a high-DPI screen are points of 1/96 inch) in the window's pixels: each edge scaled by pixels
// per unit and rounded, so the canvas fills a window of 1.5 times its size exactly. The same place
// where units are pixels.
PixelRect placeInPixels(const PixelRect& place, int unitsWidth, int unitsHeight, int pixelWidth,
                        int pixelHeight);

// Maps a window client position to canvas coordinates (undoing the fullscreen letterbox).
CanvasOffset windowToCanvas(int clientX, int clientY);
// The same through a given scale and canvas corner: positions on the bars map outside the canvas.
CanvasOffset unscaleToCanvas(double scale, int left, int top, int clientX, int clientY);

// The game record's side of the fullscreen toggle. Entering keeps the window's rectangle for the
// way back; leaving returns to 1:1 with no letterbox.
void markFullscreenEntered(const WindowRect& windowRect);
void markFullscreenLeft();

// The window's rectangle on the way back from fullscreen: the one kept on the way in, fitted into
// the display's usable area (a display that shrank meanwhile, or a rectangle from elsewhere, may
// be far larger than it or lie outside it). Worked in 64 bits, so no corner overflows; an empty or
// inverted rectangle comes back at the canvas's size.
WindowRect windowRectWithin(const WindowRect& kept, const WindowRect& display);

// Where there is no window (the headless driver, the soak) the canvas is shown on a pretend
// screen of its own size, so the scale stays 1 and there is no letterbox. F11 there:
void toggleWindowlessFullscreen();
// and the placing of each frame there:
PixelRect placeCanvasWindowless(CanvasOffset shake);
