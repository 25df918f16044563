// The game window: its creation, the presentation of the canvas, fullscreen, and its end.
#include "platform/sdl/window.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "app/present.h"
#include "app/present_pixels.h"
#include "app/presentation_choice.h"
#include "game/game.h"
#include "platform/sdl/graphics_probe.h"
#include "platform/sdl/window_icon.h"

namespace {

struct GameWindow {
  SDL_Window* window = nullptr;
  Presentation presentation = Presentation::Software;
  SDL_Renderer* renderer = nullptr;  // with a renderer only
  SDL_Texture* texture = nullptr;    // with a renderer only: holds the last presented canvas
  ScaleTable scale;                  // in software only
  const Canvas* lastCanvas = nullptr;
  CanvasOffset lastShake{0, 0};
  WindowRect windowedRect{};  // the window's client rectangle when it last went fullscreen
  bool destroyed = false;
};

GameWindow gameWindow;

// Fills the space around and behind the canvas.
constexpr Uint8 kClearRed = 5, kClearGreen = 5, kClearBlue = 10;
constexpr Pixel kClearPixel = (Pixel{kClearRed} << 16) | (Pixel{kClearGreen} << 8) | kClearBlue;

// The window's pixel memory, when it is laid out as the canvas is (32 bits: blue, green, red,
// unused); null otherwise.
SDL_Surface* canvasLikeWindowSurface() {
  SDL_Surface* surface = SDL_GetWindowSurface(gameWindow.window);
  if (!surface) return nullptr;
  const SDL_PixelFormat& format = *surface->format;
  const bool canvasLike = format.BytesPerPixel == 4 && format.Rmask == 0xFF0000u &&
                          format.Gmask == 0x00FF00u && format.Bmask == 0x0000FFu;
  return canvasLike ? surface : nullptr;
}

// Where the canvas goes in the window's pixels: placed in the window's own units, those of its
// size and of the mouse's positions, then scaled to its pixels, which a high-DPI screen has more
// of.
PixelRect placeCanvasInPixels(int pixelWidth, int pixelHeight, CanvasOffset shake) {
  int width = 0, height = 0;
  SDL_GetWindowSize(gameWindow.window, &width, &height);
  return placeInPixels(placeCanvas(width, height, shake), width, height, pixelWidth, pixelHeight);
}

// Our own path: the canvas scaled straight into the window's pixels, the bars filled around it.
void drawCanvasIntoWindowSurface(const Canvas& canvas, CanvasOffset shake) {
  SDL_Surface* surface = canvasLikeWindowSurface();
  if (!surface) return;
  const PixelRect place = placeCanvasInPixels(surface->w, surface->h, shake);
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  presentIntoPixels({static_cast<Pixel*>(surface->pixels), surface->w, surface->h,
                     surface->pitch / static_cast<int>(sizeof(Pixel))},
                    canvas, place, kClearPixel, gameWindow.scale);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  SDL_UpdateWindowSurface(gameWindow.window);
}

// Copies the texture to where the canvas goes for the current window size and shows it.
void drawTextureToWindow(CanvasOffset shake) {
  int outputWidth = 0, outputHeight = 0;
  SDL_GetRendererOutputSize(gameWindow.renderer, &outputWidth, &outputHeight);
  const PixelRect place = placeCanvasInPixels(outputWidth, outputHeight, shake);
  const SDL_Rect target{place.x, place.y, place.width, place.height};
  // Only what the canvas leaves uncovered needs the clear colour: the letterbox bars and the
  // strip a shake opens. Skipping a clear that the copy would hide saves a pass over the window.
  const bool coversWindow = target.x <= 0 && target.y <= 0 && target.x + target.w >= outputWidth &&
                            target.y + target.h >= outputHeight;
  if (!coversWindow) {
    SDL_SetRenderDrawColor(gameWindow.renderer, kClearRed, kClearGreen, kClearBlue, 255);
    SDL_RenderClear(gameWindow.renderer);
  }
  SDL_RenderCopy(gameWindow.renderer, gameWindow.texture, nullptr, &target);
  SDL_RenderPresent(gameWindow.renderer);
}

// The window's own side of fullscreen. The rectangle it had before is kept apart from the
// record's, for a replay's seek that takes it out of a fullscreen the record no longer holds.
void showFullscreen() {
  int x = 0, y = 0, width = 0, height = 0;
  SDL_GetWindowPosition(gameWindow.window, &x, &y);
  SDL_GetWindowSize(gameWindow.window, &width, &height);
  // SDL places a window by its client area, so the client rectangle is what is kept.
  gameWindow.windowedRect = WindowRect{x, y, x + width, y + height};
  SDL_SetWindowFullscreen(gameWindow.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_ShowCursor(SDL_DISABLE);
}

// The rectangle kept is fitted to the display the window is on now.
void showWindowed(const WindowRect& kept) {
  SDL_Rect usable{0, 0, kCanvasWidth, kCanvasHeight};
  SDL_GetDisplayUsableBounds(std::max(SDL_GetWindowDisplayIndex(gameWindow.window), 0), &usable);
  const WindowRect back = windowRectWithin(
      kept, WindowRect{usable.x, usable.y, usable.x + usable.w, usable.y + usable.h});
  SDL_SetWindowFullscreen(gameWindow.window, 0);
  SDL_SetWindowSize(gameWindow.window, back.right - back.left, back.bottom - back.top);
  SDL_SetWindowPosition(gameWindow.window, back.left, back.top);
  SDL_ShowCursor(SDL_ENABLE);
}

bool windowFullscreen() {
  return (SDL_GetWindowFlags(gameWindow.window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void enterFullscreen() {
  showFullscreen();
  markFullscreenEntered(gameWindow.windowedRect);
}

void leaveFullscreen() {
  showWindowed(game.savedWindowRect);
  markFullscreenLeft();
}

// With no display to open, SDL falls back to video drivers that show nothing; the game would
// then run unseen with no way to play or close it, so that counts as a window not made.
bool drawsNowhere() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
}

// SDL's renderer (the accelerated one, or the one the player named) and a texture in the
// canvas's own pixel layout (blue, green, red, unused in memory), so uploads convert nothing.
bool createRendererPresentation(Uint32 flags) {
  gameWindow.renderer = SDL_CreateRenderer(gameWindow.window, -1, flags);
  if (!gameWindow.renderer) return false;
  gameWindow.texture = SDL_CreateTexture(gameWindow.renderer, SDL_PIXELFORMAT_RGB888,
                                         SDL_TEXTUREACCESS_STREAMING, kCanvasWidth, kCanvasHeight);
  return gameWindow.texture != nullptr;
}

void releaseRendererPresentation() {
  if (gameWindow.texture) SDL_DestroyTexture(gameWindow.texture);
  if (gameWindow.renderer) SDL_DestroyRenderer(gameWindow.renderer);
  gameWindow.texture = nullptr;
  gameWindow.renderer = nullptr;
}

// The graphics card scales and clears for nothing; a software rasteriser behind the graphics API
// does the same work as our scaler, only slower, so then the canvas goes straight into the
// window's pixels.
Presentation choosePresentationForWindow() {
  const char* requested = SDL_getenv("SDL_RENDER_DRIVER");
  PresentationFacts facts{requested ? requested : "", displayMayAccelerate(gameWindow.window),
                          false, ""};
  std::string deviceName;
  if (worthTryingAccelerated(facts)) {
    facts.acceleratedCreated = createRendererPresentation(SDL_RENDERER_ACCELERATED);
    if (facts.acceleratedCreated) deviceName = rendererDeviceName(gameWindow.renderer);
    facts.rendererName = deviceName;
  }
  return choosePresentation(facts);
}

// The window's pixels in a layout other than the canvas's (a 16-bit display, say) are left to
// SDL's own software renderer, which converts.
bool createPresentation() {
  gameWindow.presentation = choosePresentationForWindow();
  switch (gameWindow.presentation) {
    case Presentation::Accelerated:
      return true;
    case Presentation::Requested:
      return createRendererPresentation(0);
    case Presentation::Software:
      releaseRendererPresentation();
      if (canvasLikeWindowSurface()) return true;
      gameWindow.presentation = Presentation::Requested;
      SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
      return createRendererPresentation(0);
  }
  return false;
}

void presentToWindow(const Canvas& canvas, CanvasOffset shake) {
  if (gameWindow.presentation == Presentation::Software) {
    drawCanvasIntoWindowSurface(canvas, shake);
  } else {
    drawTextureToWindow(shake);
  }
}

}  // namespace

// On Windows the window's size and the mouse's positions are then points of 1/96 inch, as the
// manifest's DPI awareness lets the program ask: the window looks as large on every screen, SDL
// resizes it as it moves to a screen of another DPI, and the canvas is scaled into its pixels,
// the screen's own, instead of Windows stretching a small window into a blur.
void measureWindowsInPoints() {
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_SCALING, "1");
}

bool createGameWindow() {
  if (drawsNowhere()) {
    SDL_SetError("no display to open the game window on");
    return false;
  }
  // Nearest-pixel scaling keeps the canvas's hard edges in fullscreen.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  // The window's own pixels are the system's (shared memory on X11), not a texture of a
  // renderer SDL would make for them.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // No capture of our own. On X11 a button released outside the window still reaches it (the
  // system holds the pointer for the window while a button is down), so the sights drop as the
  // player lets go; where a system does not report it, aiming stays held until a button comes
  // up inside the window or the window loses focus.
  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
  gameWindow.window = SDL_CreateWindow("QOR", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                       kCanvasWidth, kCanvasHeight, SDL_WINDOW_HIDDEN);
  if (!gameWindow.window) return false;
  setWindowIcon(gameWindow.window);
  // The game reads keys, never text: with text input on, an input method (a Chinese one, say)
  // would take the letter keys for itself.
  SDL_StopTextInput();
  return createPresentation();
}

void showGameWindow() {
  SDL_ShowWindow(gameWindow.window);
}

void presentCanvas(const Canvas& canvas, CanvasOffset shake) {
  if (gameWindow.texture) {
    SDL_UpdateTexture(gameWindow.texture, nullptr, canvas.pixels.data(),
                      canvas.width * static_cast<int>(sizeof(Pixel)));
  }
  gameWindow.lastCanvas = &canvas;
  gameWindow.lastShake = shake;
  presentToWindow(canvas, shake);
}

// The canvas still holds the last frame: nothing draws into it between frames.
void presentLastFrame() {
  if (gameWindow.lastCanvas) presentToWindow(*gameWindow.lastCanvas, gameWindow.lastShake);
}

void toggleFullscreen() {
  if (game.fullscreen) {
    leaveFullscreen();
  } else {
    enterFullscreen();
  }
}

void followRecordedFullscreen() {
  if (gameWindow.destroyed || windowFullscreen() == game.fullscreen) return;
  if (game.fullscreen) {
    showFullscreen();
  } else {
    showWindowed(gameWindow.windowedRect);
  }
}

void destroyGameWindow() {
  if (gameWindow.destroyed) return;
  saveProgress();
  releaseRendererPresentation();
  SDL_DestroyWindow(gameWindow.window);
  gameWindow = GameWindow{};
  gameWindow.destroyed = true;
}

bool gameWindowDestroyed() {
  return gameWindow.destroyed;
}

bool gameWindowShown() {
  return (SDL_GetWindowFlags(gameWindow.window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}
