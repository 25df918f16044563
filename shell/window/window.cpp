// The game window: its creation, the presentation of the canvas, fullscreen, and its end.
#include "shell/window/window.h"

#include <SDL.h>

#include "game/game.h"
#include "shell/present.h"
#include "shell/window/window_icon.h"

namespace {

struct GameWindow {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;  // holds the last presented canvas
  CanvasOffset lastShake{0, 0};
  bool destroyed = false;
};

GameWindow gameWindow;

// Fills the space around and behind the canvas.
constexpr Uint8 kClearRed = 5, kClearGreen = 5, kClearBlue = 10;

// Copies the texture to where the canvas goes for the current window size and shows it.
void drawTextureToWindow(CanvasOffset shake) {
  int outputWidth = 0, outputHeight = 0;
  SDL_GetRendererOutputSize(gameWindow.renderer, &outputWidth, &outputHeight);
  const PixelRect place = placeCanvas(outputWidth, outputHeight, shake);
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

void enterFullscreen() {
  int x = 0, y = 0, width = 0, height = 0;
  SDL_GetWindowPosition(gameWindow.window, &x, &y);
  SDL_GetWindowSize(gameWindow.window, &width, &height);
  // SDL places a window by its client area, so the client rectangle is what is kept.
  markFullscreenEntered(WindowRect{x, y, x + width, y + height});
  SDL_SetWindowFullscreen(gameWindow.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_ShowCursor(SDL_DISABLE);
}

void leaveFullscreen() {
  const WindowRect& saved = game.savedWindowRect;
  SDL_SetWindowFullscreen(gameWindow.window, 0);
  SDL_SetWindowSize(gameWindow.window, saved.right - saved.left, saved.bottom - saved.top);
  SDL_SetWindowPosition(gameWindow.window, saved.left, saved.top);
  SDL_ShowCursor(SDL_ENABLE);
  markFullscreenLeft();
}

// With no display to open, SDL falls back to video drivers that show nothing; the game would
// then run unseen with no way to play or close it, so that counts as a window not made.
bool drawsNowhere() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
}

}  // namespace

bool createGameWindow() {
  if (drawsNowhere()) {
    SDL_SetError("no display to open the game window on");
    return false;
  }
  // Nearest-pixel scaling keeps the canvas's hard edges in fullscreen.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  // The canvas is drawn on the processor anyway, so presenting it needs no graphics stack: the
  // software renderer blits it in a millisecond or two, where a GL context costs start-up time
  // and tens of megabytes, and without a graphics card (a virtual X server) far more processor
  // time. SDL_RENDER_DRIVER in the environment still picks another renderer.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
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
  gameWindow.renderer = SDL_CreateRenderer(gameWindow.window, -1, 0);
  if (!gameWindow.renderer) return false;
  // The canvas's own pixel layout (blue, green, red, unused in memory), so uploads convert
  // nothing.
  gameWindow.texture = SDL_CreateTexture(gameWindow.renderer, SDL_PIXELFORMAT_RGB888,
                                         SDL_TEXTUREACCESS_STREAMING, kCanvasWidth, kCanvasHeight);
  return gameWindow.texture != nullptr;
}

void showGameWindow() {
  SDL_ShowWindow(gameWindow.window);
}

void presentCanvas(const Canvas& canvas, CanvasOffset shake) {
  SDL_UpdateTexture(gameWindow.texture, nullptr, canvas.pixels.data(),
                    canvas.width * static_cast<int>(sizeof(Pixel)));
  gameWindow.lastShake = shake;
  drawTextureToWindow(shake);
}

void presentLastFrame() {
  drawTextureToWindow(gameWindow.lastShake);
}

void toggleFullscreen() {
  if (game.fullscreen) {
    leaveFullscreen();
  } else {
    enterFullscreen();
  }
}

void destroyGameWindow() {
  if (gameWindow.destroyed) return;
  saveProgress();
  SDL_DestroyTexture(gameWindow.texture);
  SDL_DestroyRenderer(gameWindow.renderer);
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
