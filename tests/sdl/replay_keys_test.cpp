// The watcher's keys of a replay in the window, by their place on the keyboard.
#include "platform/sdl/replay_keys.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowReplayKeys, EachSteeringKeyHasItsAction) {
  struct Case {
    SDL_Scancode scancode;
    ReplayKey key;
    int tenth;
  };
  const Case cases[] = {
      {SDL_SCANCODE_SPACE, ReplayKey::PauseOrResume, 0},
      {SDL_SCANCODE_PERIOD, ReplayKey::StepForward, 0},
      {SDL_SCANCODE_COMMA, ReplayKey::StepBack, 0},
      {SDL_SCANCODE_LEFTBRACKET, ReplayKey::Slower, 0},
      {SDL_SCANCODE_RIGHTBRACKET, ReplayKey::Faster, 0},
      {SDL_SCANCODE_LEFT, ReplayKey::BackSeconds, 0},
      {SDL_SCANCODE_RIGHT, ReplayKey::OnSeconds, 0},
      {SDL_SCANCODE_HOME, ReplayKey::ToStart, 0},
      {SDL_SCANCODE_END, ReplayKey::ToEnd, 0},
      {SDL_SCANCODE_0, ReplayKey::ToTenth, 0},
      {SDL_SCANCODE_1, ReplayKey::ToTenth, 1},
      {SDL_SCANCODE_5, ReplayKey::ToTenth, 5},
      {SDL_SCANCODE_9, ReplayKey::ToTenth, 9},
      {SDL_SCANCODE_KP_0, ReplayKey::ToTenth, 0},
      {SDL_SCANCODE_KP_1, ReplayKey::ToTenth, 1},
      {SDL_SCANCODE_KP_9, ReplayKey::ToTenth, 9},
  };
  for (const Case& c : cases) {
    ReplayKeyPress press{ReplayKey::ToEnd, -1};
    ASSERT_TRUE(replayKeyFromSdl(c.scancode, press)) << SDL_GetScancodeName(c.scancode);
    EXPECT_EQ(press.key, c.key) << SDL_GetScancodeName(c.scancode);
    EXPECT_EQ(press.tenth, c.tenth) << SDL_GetScancodeName(c.scancode);
  }
}

// The game's own keys and the window's are left to them: a watcher's Esc, F11 or F12 steers
// nothing.
TEST(WindowReplayKeys, OtherKeysSteerNothing) {
  for (SDL_Scancode scancode :
       {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_F11, SDL_SCANCODE_F12, SDL_SCANCODE_UP, SDL_SCANCODE_DOWN,
        SDL_SCANCODE_R, SDL_SCANCODE_KP_PERIOD, SDL_SCANCODE_MINUS, SDL_SCANCODE_UNKNOWN}) {
    ReplayKeyPress press;
    EXPECT_FALSE(replayKeyFromSdl(scancode, press)) << SDL_GetScancodeName(scancode);
  }
}

}  // namespace
