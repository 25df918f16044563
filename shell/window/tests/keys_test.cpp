// The translation of SDL keys into the game's key codes, without a display.
#include "shell/window/keys.h"

#include <gtest/gtest.h>

#include "shell/input.h"

namespace {

// Builds the key by hand, so no display or SDL start-up is needed. Only the key code and modifiers
// are set; the scancode stays zero.
SDL_Keysym press(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Keysym key{};
  key.sym = sym;
  key.mod = mod;
  return key;
}

TEST(WindowKeys, EveryGameKeyHasItsCode) {
  struct Case {
    SDL_Keycode sdl;
    int game;
  };
  // Both Shifts, both Ctrls and both Enters share one game code each, so the game can't tell left
  // from right.
  const Case cases[] = {
      {SDLK_RETURN, kKeyEnter}, {SDLK_KP_ENTER, kKeyEnter},
      {SDLK_LSHIFT, kKeyShift}, {SDLK_RSHIFT, kKeyShift},
      {SDLK_LCTRL, kKeyCtrl},   {SDLK_RCTRL, kKeyCtrl},
      {SDLK_ESCAPE, kKeyEsc},   {SDLK_SPACE, kKeySpace},
      {SDLK_LEFT, kKeyLeft},    {SDLK_UP, kKeyUp},
      {SDLK_RIGHT, kKeyRight},  {SDLK_DOWN, kKeyDown},
      {SDLK_c, kKeyC},          {SDLK_n, kKeyN},
      {SDLK_r, kKeyR},          {SDLK_s, kKeyS},
      {SDLK_F11, kKeyF11},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(gameKeyFromSdl(c.sdl), c.game) << SDL_GetKeyName(c.sdl);
    // A plain press must give the same code as the release path, or letting go of a key would not
    // match its press.
    EXPECT_EQ(gameKeyForPress(press(c.sdl)), c.game) << SDL_GetKeyName(c.sdl);
  }
}

TEST(WindowKeys, KeysTheGameDoesNotUseHaveNoCode) {
  // Zero means "no game key"; the event handlers skip it.
  for (SDL_Keycode sdl : {SDLK_a, SDLK_w, SDLK_F10, SDLK_F4, SDLK_LALT, SDLK_TAB, SDLK_UNKNOWN}) {
    EXPECT_EQ(gameKeyFromSdl(sdl), 0) << SDL_GetKeyName(sdl);
  }
}

TEST(WindowKeys, PressesWithAltHeldAreNotGameInput) {
  // The third value mixes Alt with Shift: the Alt bit must be found among others, not compared
  // with the whole mask.
  const Uint16 altHeld[] = {KMOD_LALT, KMOD_RALT, KMOD_LALT | KMOD_LSHIFT};
  for (Uint16 alt : altHeld) {
    EXPECT_EQ(gameKeyForPress(press(SDLK_F11, alt)), 0);
    EXPECT_EQ(gameKeyForPress(press(SDLK_SPACE, alt)), 0);
  }
  // Modifiers other than Alt must leave the code alone.
  EXPECT_EQ(gameKeyForPress(press(SDLK_SPACE, KMOD_LSHIFT)), kKeySpace);
  EXPECT_EQ(gameKeyForPress(press(SDLK_c, KMOD_CAPS)), kKeyC);
}

}  // namespace
