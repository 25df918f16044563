// Turns SDL events into the game's key and mouse handlers and the window's own actions.
#include "shell/window/events.h"

#include "shell/input.h"
#include "shell/present.h"
#include "shell/window/keys.h"
#include "shell/window/window.h"

namespace {

bool isAimButton(Uint8 button) {
  return button == SDL_BUTTON_LEFT || button == SDL_BUTTON_RIGHT;
}

void handleKeyPress(const SDL_KeyboardEvent& key) {
  const int code = gameKeyForPress(key.keysym);
  if (code) handleKeyDown(code);
}

// Releases count even with Alt held, so letting go of Shift or Ctrl always stops aiming.
void handleKeyRelease(const SDL_KeyboardEvent& key) {
  const int code = gameKeyFromSdl(key.keysym.sym);
  if (code) handleKeyUp(code);
}

void handleButtonPress(const SDL_MouseButtonEvent& button) {
  if (!isAimButton(button.button)) return;
  const CanvasOffset at = windowToCanvas(button.x, button.y);
  handleMouseButtonDown(at.x, at.y);
}

void handleButtonRelease(const SDL_MouseButtonEvent& button) {
  if (isAimButton(button.button)) handleMouseButtonUp();
}

void handleMotion(const SDL_MouseMotionEvent& motion) {
  const CanvasOffset at = windowToCanvas(motion.x, motion.y);
  handleMouseMove(at.x, at.y);
}

void handleWindowChange(const SDL_WindowEvent& change) {
  switch (change.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      handleFocusLost();
      break;
    // Repainting shows the last frame again instead of drawing a new one: a fresh draw would
    // take numbers from the shared random source (the shake, the death screen) and so change
    // the game that a seed plays.
    case SDL_WINDOWEVENT_EXPOSED:
      presentLastFrame();
      break;
    default:
      break;
  }
}

}  // namespace

void handleWindowEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:  // the close box, the desktop's close keys, SIGINT and SIGTERM
      destroyGameWindow();
      break;
    case SDL_WINDOWEVENT:
      handleWindowChange(event.window);
      break;
    case SDL_KEYDOWN:  // auto-repeats too: a held key acts again like a new press
      handleKeyPress(event.key);
      break;
    case SDL_KEYUP:
      handleKeyRelease(event.key);
      break;
    case SDL_MOUSEBUTTONDOWN:
      handleButtonPress(event.button);
      break;
    case SDL_MOUSEBUTTONUP:
      handleButtonRelease(event.button);
      break;
    case SDL_MOUSEMOTION:
      handleMotion(event.motion);
      break;
    default:
      break;
  }
}
