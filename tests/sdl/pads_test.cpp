// A virtual game controller driven through SDL's own event queue and the window's event handling
// into the game: no display and no hardware needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/frame.h"
#include "app/gamepad.h"
#include "game/game.h"
#include "platform/sdl/events.h"
#include "tests/app_support.h"

namespace {

struct VirtualPad : ShellGame {
  SDL_Joystick* joystick = nullptr;
  int deviceIndex = -1;

  void SetUp() override {
    ShellGame::SetUp();
    ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    plugIn();
  }
  void TearDown() override {
    if (joystick) SDL_JoystickClose(joystick);
    if (deviceIndex >= 0) SDL_JoystickDetachVirtual(deviceIndex);
    deliverEvents();
    SDL_Quit();
  }

  // A controller with every standard button and axis, as SDL maps a virtual one.
  void plugIn() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "virtual pad";
    deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(deviceIndex, 0) << SDL_GetError();
    joystick = SDL_JoystickOpen(deviceIndex);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
    // A virtual trigger spans the whole axis: at rest it is at the axis's minimum.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_JOYSTICK_AXIS_MIN);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
    deliverEvents();  // the window opens the controller on its "added" event
  }

  // Everything SDL has queued, through the window's event handling.
  void deliverEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleWindowEvent(event);
  }
  void press(SDL_GameControllerButton button) {
    SDL_JoystickSetVirtualButton(joystick, button, 1);
    deliverEvents();
    SDL_JoystickSetVirtualButton(joystick, button, 0);
    deliverEvents();
  }
  void lean(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_JoystickSetVirtualAxis(joystick, axis, value);
    deliverEvents();
  }
};

TEST_F(VirtualPad, ButtonsActAsTheirKeysOnEachScreen) {
  struct Case {
    const char* what;
    ScreenState screen;
    SDL_GameControllerButton button;
    bool (*done)();
  };
  const Case cases[] = {
      {"A starts a run", Title, SDL_CONTROLLER_BUTTON_A, [] { return game.st == Level1; }},
      {"Start starts a run", Title, SDL_CONTROLLER_BUTTON_START, [] { return game.st == Level1; }},
      {"A leaves the settings", Settings, SDL_CONTROLLER_BUTTON_A, [] { return game.st == Title; }},
      {"Back leaves the settings", Settings, SDL_CONTROLLER_BUTTON_BACK,
       [] { return game.st == Title; }},
      {"B dodges", Level1, SDL_CONTROLLER_BUTTON_B, [] { return game.dodgeTimer > 0; }},
      {"X reloads", Level1, SDL_CONTROLLER_BUTTON_X, [] { return game.reloading > 0; }},
      {"Y switches the flashlight", Level1, SDL_CONTROLLER_BUTTON_Y,
       [] { return game.flashlight == 0; }},
      {"d-pad right steps the sensitivity up", Settings, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
       [] { return game.sens > kDefaultSens + 0.05; }},
      {"d-pad left steps it down", Settings, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
       [] { return game.sens < kDefaultSens - 0.05; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    initGameState();
    game.st = c.screen;
    game.ammo = 5;  // room for a reload
    game.flashlight = 1;
    EXPECT_FALSE(c.done());
    press(c.button);
    EXPECT_TRUE(c.done());
  }
}

// The stick is read once a frame, before the frame runs, as the window's loop does.
TEST_F(VirtualPad, TheLeftTriggerAimsTheRightStickTurnsAndTheRightTriggerFires) {
  game.st = Level1;
  game.flashlight = 1;
  lean(SDL_CONTROLLER_AXIS_RIGHTX, SDL_JOYSTICK_AXIS_MAX);
  turnWithPadStick(0.1);
  EXPECT_EQ(game.viewOffset.x, 0) << "the stick turns nothing with the sights down";

  lean(SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_JOYSTICK_AXIS_MAX);
  EXPECT_TRUE(game.mouseHeld);
  updateFrame(0);  // latches the aim
  turnWithPadStick(0.1);
  EXPECT_DOUBLE_EQ(game.viewOffset.x, kDefaultSens * kStickPixelsPerSecond * 0.1);
  EXPECT_EQ(game.viewOffset.y, 0);

  const double turned = game.viewOffset.x;
  lean(SDL_CONTROLLER_AXIS_RIGHTX, SDL_JOYSTICK_AXIS_MAX / 5);  // inside the dead zone
  turnWithPadStick(0.1);
  EXPECT_EQ(game.viewOffset.x, turned);

  lean(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MAX);
  EXPECT_EQ(game.ammo, 9);
  lean(SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_JOYSTICK_AXIS_MIN);
  EXPECT_FALSE(game.mouseHeld);
}

TEST_F(VirtualPad, UnpluggingLowersTheSightsAndAControllerPluggedInAgainWorks) {
  game.st = Level1;
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 1);
  deliverEvents();
  EXPECT_TRUE(game.mouseHeld);

  SDL_JoystickClose(joystick);
  SDL_JoystickDetachVirtual(deviceIndex);
  joystick = nullptr;
  deviceIndex = -1;
  deliverEvents();
  EXPECT_FALSE(game.mouseHeld);

  plugIn();
  game.st = Title;
  press(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(game.st, Level1);
}

// Pulled out with both triggers held: the sights drop, nothing fires on the way out, and a pad
// plugged in again starts from rest, so its first pull fires once.
TEST_F(VirtualPad, UnpluggingWithTriggersHeldReleasesEverything) {
  game.st = Level1;
  game.flashlight = 1;
  lean(SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_JOYSTICK_AXIS_MAX);
  lean(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MAX);
  ASSERT_TRUE(game.mouseHeld);
  const int ammoAfterTheShot = game.ammo;
  ASSERT_EQ(ammoAfterTheShot, kMagazineSize - 1);
  game.pumpTimer = 0;  // a second shot would be possible at once

  SDL_JoystickClose(joystick);
  SDL_JoystickDetachVirtual(deviceIndex);
  joystick = nullptr;
  deviceIndex = -1;
  deliverEvents();
  EXPECT_FALSE(game.mouseHeld);
  EXPECT_EQ(game.ammo, ammoAfterTheShot) << "no shot on the way out";
  updateFrame(0);
  EXPECT_EQ(game.aimHeld, 0u);

  plugIn();
  lean(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MAX);
  EXPECT_EQ(game.ammo, ammoAfterTheShot - 1);
}

}  // namespace
