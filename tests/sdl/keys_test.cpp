// The translation of SDL keys into the game's key codes, without a display.
#include "platform/sdl/keys.h"

#include <gtest/gtest.h>

namespace {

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
  // The codes the game's key table is written in, as numbers: an independent check of the names.
  const Case cases[] = {
      {SDLK_RETURN, 13}, {SDLK_KP_ENTER, 13}, {SDLK_LSHIFT, 16}, {SDLK_RSHIFT, 16},
      {SDLK_LCTRL, 17},  {SDLK_RCTRL, 17},    {SDLK_ESCAPE, 27}, {SDLK_SPACE, 32},
      {SDLK_LEFT, 37},   {SDLK_UP, 38},       {SDLK_RIGHT, 39},  {SDLK_DOWN, 40},
      {SDLK_c, 67},      {SDLK_l, 76},        {SDLK_m, 77},      {SDLK_n, 78},
      {SDLK_r, 82},      {SDLK_s, 83},        {SDLK_F11, 122},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(gameKeyFromSdl(c.sdl), c.game) << SDL_GetKeyName(c.sdl);
    EXPECT_EQ(gameKeyForPress(press(c.sdl)), c.game) << SDL_GetKeyName(c.sdl);
  }
}

TEST(WindowKeys, KeysTheGameDoesNotUseHaveNoCode) {
  for (SDL_Keycode sdl : {SDLK_a, SDLK_w, SDLK_F10, SDLK_F4, SDLK_LALT, SDLK_TAB, SDLK_UNKNOWN}) {
    EXPECT_EQ(gameKeyFromSdl(sdl), 0) << SDL_GetKeyName(sdl);
  }
}

TEST(WindowKeys, PressesWithAltHeldAreNotGameInput) {
  const Uint16 altHeld[] = {KMOD_LALT, KMOD_RALT, KMOD_LALT | KMOD_LSHIFT};
  for (Uint16 alt : altHeld) {
    EXPECT_EQ(gameKeyForPress(press(SDLK_F11, alt)), 0);
    EXPECT_EQ(gameKeyForPress(press(SDLK_SPACE, alt)), 0);
  }
  EXPECT_EQ(gameKeyForPress(press(SDLK_SPACE, KMOD_LSHIFT)), 32);
  EXPECT_EQ(gameKeyForPress(press(SDLK_c, KMOD_CAPS)), 67);
}

}  // namespace
