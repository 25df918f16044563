// Game controllers through SDL's game-controller API, handed to the platform-free mapping.
#include "platform/sdl/pads.h"

#include "app/gamepad.h"

namespace {

struct ButtonRow {
  SDL_GameControllerButton sdl;
  PadButton pad;
};

// A button without a row here, such as the guide button, does nothing in the game, though
// handlePadEvent still reports its event as handled.
constexpr ButtonRow kButtonTable[] = {
    {SDL_CONTROLLER_BUTTON_A, PadButton::A},
    {SDL_CONTROLLER_BUTTON_B, PadButton::B},
    {SDL_CONTROLLER_BUTTON_X, PadButton::X},
    {SDL_CONTROLLER_BUTTON_Y, PadButton::Y},
    {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
    {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DpadRight},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, PadButton::LeftStick},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PadButton::RightStick},
};

struct AxisRow {
  SDL_GameControllerAxis sdl;
  PadAxis pad;
};

constexpr AxisRow kAxisTable[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, PadAxis::LeftX},
    {SDL_CONTROLLER_AXIS_LEFTY, PadAxis::LeftY},
    {SDL_CONTROLLER_AXIS_RIGHTX, PadAxis::RightX},
    {SDL_CONTROLLER_AXIS_RIGHTY, PadAxis::RightY},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, PadAxis::LeftTrigger},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, PadAxis::RightTrigger},
};

// The event's controller id is not looked at, so the buttons of all open controllers act as one
// pad.
void handleButton(const SDL_ControllerButtonEvent& event, bool down) {
  for (const ButtonRow& row : kButtonTable) {
    if (row.sdl != event.button) continue;
    if (down) {
      padButtonDown(row.pad);
    } else {
      padButtonUp(row.pad);
    }
  }
}

// SDL's axes run -32768..32767 (triggers 0..32767); the mapping takes -1..1 and 0..1.
void handleAxis(const SDL_ControllerAxisEvent& event) {
  // The negative side reaches one step further than the positive: -32768 would divide to just
  // below -1, so it is raised to -32767, which gives exactly -1.
  const int axis = event.value < -SDL_JOYSTICK_AXIS_MAX ? -SDL_JOYSTICK_AXIS_MAX : event.value;
  const double value = static_cast<double>(axis) / SDL_JOYSTICK_AXIS_MAX;
  for (const AxisRow& row : kAxisTable) {
    if (row.sdl == event.axis) padAxisMoved(row.pad, value);
  }
}

// An added controller is named by its device index, a removed one by its instance id.
void closeController(SDL_JoystickID instance) {
  // Null when no open controller has this id, for instance because opening it failed; the mapping
  // is told of the removal all the same.
  SDL_GameController* controller = SDL_GameControllerFromInstanceID(instance);
  if (controller) SDL_GameControllerClose(controller);
  padRemoved();
}

}  // namespace

// Start-up initialises only SDL's video, so controllers are added here. SDL then reports those
// already plugged in as added, and handlePadEvent opens them like later ones.
bool startGamepads() {
  return SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

bool handlePadEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // SDL sends button and stick events only for opened controllers. The returned pointer need
      // not be kept, since closeController finds it again by instance id.
      SDL_GameControllerOpen(event.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      closeController(event.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      handleButton(event.cbutton, event.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      handleAxis(event.caxis);
      return true;
    default:
      return false;
  }
}

// Lets plugging through during a replay while buttons and sticks are dropped, so a controller
// connected meanwhile is already open when play begins.
bool isPadPlugging(const SDL_Event& event) {
  return event.type == SDL_CONTROLLERDEVICEADDED || event.type == SDL_CONTROLLERDEVICEREMOVED;
}
