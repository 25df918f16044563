// Turns SDL events into the game's key and mouse handlers and the window's own actions.
#include "platform/sdl/events.h"

#include "app/keys_menu.h"
#include "app/present.h"
#include "app/recording.h"
#include "platform/sdl/keys.h"
#include "platform/sdl/pads.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sound_device.h"
#include "platform/sdl/window.h"

namespace {

bool isAimButton(Uint8 button) {
  return button == SDL_BUTTON_LEFT || button == SDL_BUTTON_RIGHT;
}

MouseButton gameButton(Uint8 button) {
  return button == SDL_BUTTON_LEFT ? MouseButton::Left : MouseButton::Right;
}

// While the options screen waits for a key to bind, a held key's repeats are not new keys.
void handleKeyPress(const SDL_KeyboardEvent& key) {
  const int pressed = keyForPress(key.keysym);
  if (pressed && !(key.repeat && waitingForKey())) feedPressedKey(pressed);
}

// Releases count even with Alt held, so letting go of Shift or Ctrl always stops aiming.
void handleKeyRelease(const SDL_KeyboardEvent& key) {
  const int released = keyFromSdl(key.keysym.sym);
  if (released) feedReleasedKey(released);
}

void handleButtonPress(const SDL_MouseButtonEvent& button) {
  if (!isAimButton(button.button)) return;
  const CanvasOffset at = windowToCanvas(button.x, button.y);
  feedMouseButtonDown(gameButton(button.button), at.x, at.y);
}

void handleButtonRelease(const SDL_MouseButtonEvent& button) {
  if (!isAimButton(button.button)) return;
  const CanvasOffset at = windowToCanvas(button.x, button.y);
  feedMouseButtonUp(gameButton(button.button), at.x, at.y);
}

void handleMotion(const SDL_MouseMotionEvent& motion) {
  const CanvasOffset at = windowToCanvas(motion.x, motion.y);
  feedMouseMove(at.x, at.y);
}

// The screenshot key (F12 unless rebound) is the window's, not the game's: held down, it takes
// one screenshot.
bool isScreenshotKey(const SDL_Event& event) {
  return event.type == SDL_KEYDOWN && isScreenshotPress(keyFromSdl(event.key.keysym.sym));
}

// The close box, repainting, screenshots and the sound device: the window's own business,
// watched or played.
bool handleWindowOwnEvent(const SDL_Event& event) {
  if (isScreenshotKey(event)) {
    if (!event.key.repeat) takeScreenshot();
    return true;
  }
  if (handleSoundDeviceEvent(event)) return true;
  switch (event.type) {
    case SDL_QUIT:  // the close box, the desktop's close keys, SIGINT and SIGTERM
      feedQuit();
      destroyGameWindow();
      return true;
    // Repainting shows the last frame again instead of drawing a new one: a fresh draw would
    // take numbers from the shared random source (the shake, the death screen) and so change
    // the game that a seed plays.
    case SDL_WINDOWEVENT:
      if (event.window.event != SDL_WINDOWEVENT_EXPOSED) return false;
      presentLastFrame();
      return true;
    default:
      return false;
  }
}

}  // namespace

void handleWindowEvent(const SDL_Event& event) {
  if (handleWindowOwnEvent(event) || handlePadEvent(event)) return;
  switch (event.type) {
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) feedFocusLost();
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

void handleWindowEventWhileWatching(const SDL_Event& event) {
  if (isPadPlugging(event)) {
    handlePadEvent(event);
  } else {
    handleWindowOwnEvent(event);
  }
}
