// The page layer's pacing against display refreshes, and the canvas as the browser's image data.
#include "platform/web/page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/bindings.h"
#include "app/input.h"
#include "app/key_names.h"
#include "platform/web/page_keys.h"

namespace {

// Frames run in one second of display refreshes at the given rate, each call late by up to
// jitter milliseconds, the way the page's loop runs them.
int framesInASecond(double refreshesPerSecond, double jitter) {
  const double interval = 1000.0 / refreshesPerSecond;
  double last = 0;
  int frames = 0;
  for (int i = 1; i * interval <= 1000.0 + 1e-9; ++i) {
    const double now = i * interval + ((i % 3) - 1) * jitter;
    if (pageFrameIsDue(now, last)) {
      ++frames;
      last = now;
    }
  }
  return frames;
}

TEST(PagePacing, RunsAboutSixtyFramesAtEveryRefreshRate) {
  const struct {
    double refreshes;
    double jitter;
    int frames;
  } cases[] = {
      {60, 0, 60},  {60, 0.9, 60},   // every refresh, even early ones
      {120, 0, 60}, {120, 0.9, 60},  // every other refresh
      {144, 0, 48},  // every third: the refresh after 1/60 s is too soon by more than the jitter
      {30, 0, 30},   // a slow display gets every refresh
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.refreshes << " Hz, jitter " << c.jitter);
    EXPECT_EQ(framesInASecond(c.refreshes, c.jitter), c.frames);
  }
}

TEST(PagePacing, DueFromOneSixtiethLessTheJitter) {
  EXPECT_FALSE(pageFrameIsDue(1014.6, 1000.0));
  EXPECT_TRUE(pageFrameIsDue(1014.7, 1000.0));
  EXPECT_TRUE(pageFrameIsDue(1050.0, 1000.0));
}

TEST(PageImage, PixelsBecomeRedGreenBlueAndOpaque) {
  Canvas canvas = makeCanvas(3, 1);
  canvas.pixels = {pixelFromColorRef(0x00332211), pixelFromColorRef(0x00FFFFFF), 0xAB000000u};
  std::vector<uint32_t> rgba(3);
  EXPECT_TRUE(copyCanvasAsRgba(canvas, rgba.data()));
  unsigned char bytes[12];
  std::memcpy(bytes, rgba.data(), sizeof bytes);
  const unsigned char expected[12] = {0x11, 0x22, 0x33, 0xFF, 0xFF, 0xFF,
                                      0xFF, 0xFF, 0x00, 0x00, 0x00, 0xFF};
  EXPECT_EQ(0, std::memcmp(bytes, expected, sizeof bytes));
}

// Only a changed picture is handed to the browser again: any word that differs from the one
// shown counts, wherever it lies, and a picture the same as the last counts as unchanged.
TEST(PageImage, TellsWhetherThePictureChanged) {
  Canvas canvas = makeCanvas(5, 3);
  std::vector<uint32_t> rgba(canvas.pixels.size());
  ASSERT_TRUE(copyCanvasAsRgba(canvas, rgba.data())) << "black over zeros: every alpha is new";
  EXPECT_FALSE(copyCanvasAsRgba(canvas, rgba.data()));
  const struct {
    size_t at;
    Pixel pixel;
  } cases[] = {{0, pixelFromColorRef(0x000001)},   // the first word, lowest byte
               {14, pixelFromColorRef(0x800000)},  // the last word, highest colour byte
               {7, pixelFromColorRef(0x00FF00)}};  // one in the middle
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "pixel " << c.at);
    canvas.pixels[c.at] = c.pixel;
    EXPECT_TRUE(copyCanvasAsRgba(canvas, rgba.data()));
    EXPECT_EQ(rgba[c.at], colorRefFromPixel(c.pixel) | 0xFF000000u);
    EXPECT_FALSE(copyCanvasAsRgba(canvas, rgba.data())) << "the same picture again";
  }
}

// The page's key map, as page.js builds it from the game's list.
std::map<std::string, int> pageKeyMap() {
  std::map<std::string, int> keys;
  std::istringstream list(pageKeyList());
  std::string code;
  int game = 0;
  while (list >> code >> game) {
    EXPECT_TRUE(keys.emplace(code, game).second) << code << " is listed twice";
  }
  EXPECT_TRUE(list.eof()) << "the list ends in the middle of a pair";
  return keys;
}

TEST(PageKeys, EveryKeyTheGameReadsIsReachableFromTheKeyboardsPlaces) {
  const std::map<std::string, int> keys = pageKeyMap();
  const int gameKeys[] = {kKeyEnter, kKeyShift, kKeyCtrl, kKeyEsc, kKeySpace, kKeyLeft,
                          kKeyUp,    kKeyRight, kKeyDown, kKeyC,   kKeyL,     kKeyM,
                          kKeyN,     kKeyR,     kKeyS,    kKeyF11};
  for (int game : gameKeys) {
    EXPECT_TRUE(std::ranges::any_of(
        keys, [game](const auto& key) { return defaultGameKey(key.second) == game; }))
        << "no key of the page gives the game's key " << game;
  }
  // Places, not characters: L on any layout is the key right of K on a QWERTY one.
  const struct {
    const char* code;
    int game;
  } places[] = {{"KeyL", kKeyL},
                {"ShiftRight", kKeyShift},
                {"ControlRight", kKeyCtrl},
                {"NumpadEnter", kKeyEnter},
                {"Space", kKeySpace},
                {"Escape", kKeyEsc}};
  for (const auto& place : places) {
    ASSERT_TRUE(keys.contains(place.code)) << place.code;
    EXPECT_EQ(defaultGameKey(keys.at(place.code)), place.game) << place.code;
  }
}

// Every key the page reports has the name the options file and the screen give it, and keys the
// game can bind are there beyond the ones it always read, the sides of Shift and Ctrl apart.
TEST(PageKeys, ThePageReportsManyKeysByName) {
  const std::map<std::string, int> keys = pageKeyMap();
  for (const auto& [code, key] : keys) EXPECT_TRUE(isReportedKey(key)) << code;
  const std::map<std::string, std::string> named = {
      {"KeyA", "A"},
      {"KeyZ", "Z"},
      {"Digit0", "0"},
      {"Digit9", "9"},
      {"F1", "F1"},
      {"F12", "F12"},
      {"Numpad0", "Keypad0"},
      {"Numpad9", "Keypad9"},
      {"NumpadDecimal", "KeypadPeriod"},
      {"NumpadAdd", "KeypadPlus"},
      {"Tab", "Tab"},
      {"Backspace", "Backspace"},
      {"Insert", "Insert"},
      {"Delete", "Delete"},
      {"Home", "Home"},
      {"End", "End"},
      {"PageUp", "PageUp"},
      {"PageDown", "PageDown"},
      {"ShiftLeft", "LeftShift"},
      {"ShiftRight", "RightShift"},
      {"ControlLeft", "LeftCtrl"},
      {"ControlRight", "RightCtrl"},
      {"Minus", "Minus"},
      {"Equal", "Equals"},
      {"BracketLeft", "LeftBracket"},
      {"Semicolon", "Semicolon"},
      {"Quote", "Quote"},
      {"Backquote", "Backquote"},
      {"Comma", "Comma"},
      {"Period", "Period"},
      {"Slash", "Slash"},
      {"Backslash", "Backslash"},
  };
  for (const auto& [code, name] : named) {
    ASSERT_TRUE(keys.contains(code)) << code;
    EXPECT_EQ(physicalKeyName(keys.at(code)), name) << code;
  }
}

}  // namespace
