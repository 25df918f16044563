// The player's keys: the default keys give the game keys the game always read, a binding swaps
// with the action that had the key, the page of keys binds the next key pressed, Esc always
// leaves the options screen, the default and left-handed rows, and a recorded session played on
// rebound keys draws every frame as on the default keys.
#include "app/bindings.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/gamepad.h"
#include "app/input.h"
#include "app/key_names.h"
#include "app/keys_menu.h"
#include "app/options_menu.h"
#include "app/recording.h"
#include "app/script.h"
#include "app/script_input.h"
#include "app/sound.h"
#include "raster/canvas.h"
#include "render/render_frame.h"
#include "tests/app_support.h"
#include "tests/drawn_texts.h"
#include "tests/screen_pixels.h"
#include "tests/session_support.h"

namespace {

int quits = 0;
int fullscreenToggles = 0;

struct Bindings : ShellGame {
  void SetUp() override {
    ShellGame::SetUp();
    resetOptions();
    closeKeysPage();
    language = Language::Chinese;
    quits = 0;
    fullscreenToggles = 0;
    setShellActions({[] { ++fullscreenToggles; }, [] { ++quits; }});
  }
  void TearDown() override {
    resetOptions();
    closeKeysPage();
    setShellActions({[] {}, [] {}});
  }
};

// No key answers for two places, no arrow is bound.
void expectEveryKeyInOnePlace(const KeyBindings& bindings) {
  for (int a = 0; a < kActionCount; ++a) {
    for (int s = 0; s < kKeysPerAction; ++s) {
      const int key = bindings.keys[a][s];
      if (!key) continue;
      EXPECT_FALSE(isArrowKey(key)) << actionRows()[a].name;
      for (int b = 0; b < kActionCount; ++b) {
        for (int t = 0; t < kKeysPerAction; ++t) {
          if (a == b && s == t) continue;
          EXPECT_FALSE(keysOverlap(key, bindings.keys[b][t]))
              << physicalKeyName(key) << " in " << actionRows()[a].name << " and "
              << actionRows()[b].name;
        }
      }
    }
  }
}

int key(const char* name) {
  const int found = physicalKeyFromName(name);
  EXPECT_NE(found, 0) << name;
  return found;
}

int action(const char* name) {
  const int found = findAction(name);
  EXPECT_GE(found, 0) << name;
  return found;
}

void press(const char* name) {
  feedPressedKey(key(name));
}

// From the settings screen to the page of keys: the options key, then up to the last row (the
// keys row) and Enter.
void openKeysPageFromSettings(const char* optionsKey = "O") {
  game.st = Settings;
  press(optionsKey);
  press("Up");
  press("Enter");
  ASSERT_TRUE(keysPage.shown);
}

TEST_F(Bindings, TheDefaultKeysGiveTheGameKeysTheyAlwaysGave) {
  const std::map<std::string, int> cases = {
      {"Enter", 13},    {"KeypadEnter", 13}, {"LeftShift", 16}, {"RightShift", 16},
      {"LeftCtrl", 17}, {"RightCtrl", 17},   {"Esc", 27},       {"Space", 32},
      {"Left", 37},     {"Up", 38},          {"Right", 39},     {"Down", 40},
      {"C", 67},        {"L", 76},           {"M", 77},         {"N", 78},
      {"O", 79},        {"R", 82},           {"S", 83},         {"F11", 122},
      {"A", 0},         {"F12", 0},          {"Tab", 0},        {"Keypad2", 0},
      {"Minus", 0},
  };
  for (const auto& [name, code] : cases) {
    EXPECT_EQ(gameKeyForPress(key(name.c_str())), code) << name;
  }
  EXPECT_TRUE(isScreenshotPress(key("F12")));
  EXPECT_FALSE(isScreenshotPress(key("F11")));
  expectEveryKeyInOnePlace(keyBindings);
}

TEST_F(Bindings, AKeyInUseIsSwappedNeverLost) {
  const struct {
    const char* what;
    const char* action;
    int slot;
    const char* key;
    KeySwap swap;  // action names are looked up below
    const char* swappedAction;
    std::vector<std::pair<const char*, std::vector<const char*>>> after;
  } cases[] = {
      {"R on fire: reload takes Space",
       "fire",
       0,
       "R",
       {},
       "reload",
       {{"fire", {"R", "-"}}, {"reload", {"Space", "-"}}}},
      {"R on fire's empty second place: reload is left without a key, and told",
       "fire",
       1,
       "R",
       {},
       "reload",
       {{"fire", {"Space", "R"}}, {"reload", {"-", "-"}}}},
      {"left Shift on fire: aim's either-side Shift gives way",
       "fire",
       0,
       "LeftShift",
       {},
       "aim",
       {{"fire", {"LeftShift", "-"}}, {"aim", {"Space", "Ctrl"}}}},
      {"the keypad's Enter on confirm's first place: the places change round, no one else",
       "confirm",
       0,
       "KeypadEnter",
       {},
       nullptr,
       {{"confirm", {"KeypadEnter", "Enter"}}}},
      {"a free key", "flashlight", 1, "Q", {}, nullptr, {{"flashlight", {"N", "Q"}}}},
      {"the key it already has", "fire", 0, "Space", {}, nullptr, {{"fire", {"Space", "-"}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    const KeyBindings before = keyBindings;
    const KeySwap swap = bindKey(action(c.action), c.slot, key(c.key));
    EXPECT_EQ(swap.action, c.swappedAction ? action(c.swappedAction) : -1);
    if (c.swappedAction) {
      EXPECT_EQ(swap.gaveUp, before.keys[swap.action][0]);
    }
    for (const auto& [name, keys] : c.after) {
      for (int slot = 0; slot < kKeysPerAction; ++slot) {
        const int bound = keyBindings.keys[action(name)][slot];
        EXPECT_EQ(bound ? std::string(physicalKeyName(bound)) : "-", keys[slot]) << name;
      }
    }
    expectEveryKeyInOnePlace(keyBindings);
    // Every other action kept its keys.
    for (int a = 0; a < kActionCount; ++a) {
      bool named = false;
      for (const auto& [name, keys] : c.after) named = named || a == findAction(name);
      if (!named) {
        EXPECT_EQ(keyBindings.keys[a], before.keys[a]) << actionRows()[a].name;
      }
    }
  }
}

// What the page does with the keys pressed while it waits, after Enter on fire's first key.
TEST_F(Bindings, ThePageBindsTheNextKeyPressed) {
  const struct {
    const char* what;
    std::vector<const char*> keys;
    const char* fireKey;  // fire's first key afterwards
    ScreenState screen;
    int row;
  } cases[] = {
      {"a letter", {"F"}, "F", OptionsScreen, 0},
      {"M is bound, the sound stays as it is", {"M"}, "M", OptionsScreen, 0},
      {"F11 is bound, the window stays as it is", {"F11"}, "F11", OptionsScreen, 0},
      {"Enter is bound, then Enter waits again", {"Enter", "Enter"}, "Enter", OptionsScreen, 0},
      {"an arrow cancels and moves", {"Down"}, "Space", OptionsScreen, 1},
      {"Esc cancels and leaves", {"Esc"}, "Space", Settings, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    const bool soundBefore = soundOn;
    openKeysPageFromSettings();
    press("Enter");
    ASSERT_TRUE(waitingForKey());
    for (const char* name : c.keys) press(name);
    EXPECT_EQ(physicalKeyName(keyBindings.keys[action("fire")][0]), c.fireKey);
    EXPECT_EQ(game.st, c.screen);
    if (c.screen == OptionsScreen) {
      EXPECT_EQ(keysPage.row, c.row);
    }
    EXPECT_EQ(soundOn, soundBefore);
    EXPECT_EQ(fullscreenToggles, 0);
    expectEveryKeyInOnePlace(keyBindings);
  }
}

TEST_F(Bindings, ASwapIsSaidInBothLanguages) {
  decodeAllSprites();
  for (const Language chosen : {Language::Chinese, Language::English}) {
    SCOPED_TRACE(languageWord(chosen));
    SetUp();
    language = chosen;
    openKeysPageFromSettings();
    press("Enter");
    press("R");
    Canvas canvas = makeCanvas(kCanvasWidth, kCanvasHeight);
    TextNotes notes;
    renderFrame(canvas);
    std::vector<std::string> drawn;
    for (const DrawnText& t : notes.texts()) drawn.push_back(t.text);
    const std::string notice = std::string("R") + textIn(chosen, TextId::KeysUsedBy) +
                               textIn(chosen, TextId::ActionReload) +
                               textIn(chosen, TextId::KeysSwapped);
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), notice), drawn.end()) << notice;
    // Each action's label is drawn with its two keys beside it.
    for (int a = 0; a < kActionCount; ++a) {
      const auto label =
          std::find(drawn.begin(), drawn.end(), std::string(textIn(chosen, actionRows()[a].label)));
      ASSERT_NE(label, drawn.end()) << actionRows()[a].name;
      ASSERT_LT(label + 2, drawn.end());
      for (int slot = 0; slot < kKeysPerAction; ++slot) {
        const int bound = keyBindings.keys[a][slot];
        EXPECT_EQ(*(label + 1 + slot), bound ? std::string(physicalKeyName(bound)) : "-");
      }
    }
    // The cursor's row (fire) lies in its box, and its first key in a box of its own.
    for (int row = 0; row < kKeysRowCount; ++row) {
      const int top = kKeysRowTop + row * kKeysRowStep;
      const Box band = {kKeysRowLeft + 4, top + 4, kKeysRowLeft + 12, top + 16};
      EXPECT_EQ(countColor(canvas, band, 0x2A201E) > 0, row == 0) << row;
    }
    for (int slot = 0; slot < kKeysPerAction; ++slot) {
      const int left = kKeysSlotLeft + slot * kKeysSlotWidth;
      const Box edge = {left + 10, kKeysRowTop + 1, left + 40, kKeysRowTop + 2};
      EXPECT_EQ(countColor(canvas, edge, 0x4AD2FF) == 30, slot == 0) << slot;
    }
  }
}

// The third column binds the next controller button; the action that had it takes the old one,
// and each button then does on every screen what its actions do there.
TEST_F(Bindings, AButtonIsBoundOnThePageAndSwapped) {
  openKeysPageFromSettings();
  press("Right");
  press("Right");  // fire's button
  press("Enter");
  ASSERT_TRUE(waitingForKey());
  padButtonDown(PadButton::X);
  EXPECT_FALSE(waitingForKey());
  EXPECT_EQ(keyBindings.pads[action("fire")], static_cast<int>(PadButton::X));
  EXPECT_EQ(keyBindings.pads[action("reload")], static_cast<int>(PadButton::A));
  EXPECT_EQ(keysPage.lastSwap.action, action("reload"));
  EXPECT_EQ(boundName(keysPage.lastKey), "X");
  const struct {
    PadButton button;
    ScreenState screen;
    int key;
  } cases[] = {
      {PadButton::X, Level1, kKeySpace}, {PadButton::X, Title, kKeySpace},
      {PadButton::A, Level1, kKeyR},     {PadButton::A, Settings, kKeyEnter},
      {PadButton::A, Dead, kKeyR},       {PadButton::Start, Level1, kKeySpace},
      {PadButton::Y, Title, kKeyL},      {PadButton::Y, Level1, kKeyN},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(gameKeyForPadButton(c.button, c.screen), c.key)
        << static_cast<int>(c.button) << " on " << c.screen;
  }
  // While it waits, the d-pad and Start keep their meaning: the d-pad cancels and moves.
  press("Enter");
  padButtonDown(PadButton::DpadDown);
  EXPECT_FALSE(waitingForKey());
  EXPECT_EQ(keysPage.row, 1);
  EXPECT_EQ(keyBindings.pads[action("fire")], static_cast<int>(PadButton::X));
  // Aim on another button: it raises the sights, and the left shoulder no longer does.
  bindPad(action("aim"), PadButton::RightStick);
  game.st = Level1;
  padButtonDown(PadButton::LeftShoulder);
  EXPECT_FALSE(game.mouseHeld);
  padButtonDown(PadButton::RightStick);
  EXPECT_TRUE(game.mouseHeld);
  padButtonUp(PadButton::RightStick);
  EXPECT_FALSE(game.mouseHeld);
  padRemoved();
}

// Esc leaves the options screen however the keys are bound, waiting for a key or not; elsewhere
// the key bound to back does what Esc did.
TEST_F(Bindings, EscAlwaysLeavesTheOptionsScreen) {
  const struct {
    const char* what;
    std::function<void()> bind;
    const char* backKey;  // the key that quits from the title afterwards
  } cases[] = {
      {"the defaults", [] {}, "Esc"},
      {"Esc bound to fire", [] { bindKey(findAction("fire"), 0, kEscKey); }, "Space"},
      {"back on End", [] { bindKey(findAction("back"), 0, kEnd); }, "End"},
      {"Esc bound to nothing", [] { bindKey(findAction("back"), 0, 'Q'); }, "Q"},
  };
  for (const auto& c : cases) {
    for (const bool waiting : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (waiting ? ", waiting for a key" : ""));
      SetUp();
      c.bind();
      const KeyBindings bound = keyBindings;
      openKeysPageFromSettings();
      if (waiting) press("Enter");
      press("Esc");
      EXPECT_EQ(game.st, Settings);
      EXPECT_FALSE(keysPage.shown);
      EXPECT_FALSE(waitingForKey());
      EXPECT_EQ(keyBindings, bound);
      game.st = Title;
      if (std::string(c.backKey) != "Esc") press("Esc");
      EXPECT_EQ(quits, 0);
      press(c.backKey);
      EXPECT_EQ(quits, 1);
    }
  }
}

TEST_F(Bindings, TheRowsOfDefaultAndLeftHandedKeys) {
  const KeyBindings leftHanded = leftHandedBindings();
  expectEveryKeyInOnePlace(leftHanded);
  for (int a = 0; a < kActionCount; ++a) {
    const ActionRow& row = actionRows()[a];
    EXPECT_NE(leftHanded.keys[a][0], 0) << row.name;
    for (int bound : leftHanded.keys[a]) {
      // On the arrows' side: no letter, digit or left-hand modifier.
      EXPECT_FALSE((bound >= 'A' && bound <= 'Z') || (bound >= '0' && bound <= '9')) << row.name;
      EXPECT_NE(bound, kLeftShift);
      EXPECT_NE(bound, kLeftCtrl);
      EXPECT_NE(bound, kTab);
    }
  }
  openKeysPageFromSettings();
  press("Up");  // wraps round to the left-handed row
  press("Enter");
  EXPECT_EQ(keyBindings, leftHanded);
  EXPECT_EQ(gameKeyForPress(kRightCtrl), kKeySpace);
  EXPECT_EQ(gameKeyForPress(kRightShift), kKeyShift);
  EXPECT_EQ(gameKeyForPress(kSpaceKey), 0);
  // Kept beside the save and found again at the next start.
  resetOptions();
  loadProgress();
  EXPECT_EQ(keyBindings, leftHanded);
  openKeysPageFromSettings("PageUp");
  press("Up");
  press("Up");  // the defaults row
  press("Enter");
  EXPECT_EQ(keyBindings, defaultBindings());
  resetOptions();
  bindKey(action("fire"), 0, 'F');
  loadProgress();
  EXPECT_EQ(keyBindings, defaultBindings());
}

// The keys of the actions an arrow also does: they act as the arrow does on its screen, but
// leave the cheat code to the arrows.
TEST_F(Bindings, TheKeysBesideTheArrowsActOutsideTheCheatCode) {
  bindKey(action("dodge"), 0, kKeypad0 + 2);
  bindKey(action("sensitivityDown"), 0, kKeypadMinus);
  bindKey(action("sensitivityUp"), 0, kKeypadPlus);
  game.st = Settings;
  const double sens = game.sens;
  press("KeypadPlus");
  press("KeypadPlus");
  press("KeypadMinus");
  EXPECT_NEAR(game.sens, sens + 0.1, 1e-9);
  game.st = Level1;
  press("Keypad2");
  EXPECT_GT(game.dodgeTimer, 0);
  EXPECT_EQ(game.cheatStep, 0);
}

TEST_F(Bindings, TheScriptNamesKeysAsTheOptionsFileDoes) {
  const struct {
    const char* line;
    bool good;
  } cases[] = {
      {"press Space", true},        {"release keypad0", true}, {"press LeftShift", true},
      {"press Shift", false},       {"press", false},          {"press Nokey", false},
      {"press Space Space", false}, {"bind fire F -", true},   {"bind fire Down -", false},
      {"bind fire F", false},       {"bind fly F -", false},   {"bind fire - -", true},
  };
  for (const auto& c : cases) {
    std::vector<Command> commands;
    ScriptError error;
    EXPECT_EQ(parseScript(c.line, commands, error), c.good) << c.line;
    if (!c.good) {
      EXPECT_FALSE(error.message.empty()) << c.line;
    }
  }
}

// A recording starts with the keys after its reset (none at the defaults), so a replay draws
// the page of keys and binds as the session did.
TEST_F(Bindings, ARecordingCarriesTheKeys) {
  for (const bool rebound : {false, true}) {
    SCOPED_TRACE(rebound ? "rebound" : "the defaults");
    SetUp();
    if (rebound) {
      bindKey(action("fire"), 1, 'F');
      bindKey(action("back"), 0, kEnd);
    }
    const KeyBindings bound = keyBindings;
    const std::string path = folder.file("session.txt").string();
    std::string problem;
    ASSERT_TRUE(openRecording(path, problem)) << problem;
    writeRecordingStart(1);
    ASSERT_TRUE(finishRecording(makeCanvas(kCanvasWidth, kCanvasHeight)));
    const std::string text = fileText(path);
    EXPECT_EQ(text.find("\nbind ") != std::string::npos, rebound) << text;
    keyBindings = leftHandedBindings();
    std::vector<Command> commands;
    ScriptError error;
    ASSERT_TRUE(parseScript(text, commands, error)) << error.line << ": " << error.message;
    for (const Command& command : commands) applyGameInput(command);
    EXPECT_EQ(keyBindings, bound);
  }
}

// The play-through, once on the default keys and once on the left-handed keys pressed by
// name: every frame the same.
TEST_F(Bindings, ARecordedSessionPlaysAlikeWithItsKeysRebound) {
  const std::map<std::string, std::string> leftHandedKey = {
      {"space", "RightCtrl"}, {"shift", "RightShift"}, {"enter", "Enter"}, {"n", "Delete"},
      {"r", "End"},           {"s", "Home"},           {"f11", "F11"},     {"right", "Right"},
      {"down", "Down"},       {"left", "Left"},        {"up", "Up"},       {"esc", "Esc"},
  };
  const std::string played = fixtureScript("playthrough.txt");
  // The keys are set after the start-up reset, as a recording sets them.
  keyBindings = leftHandedBindings();
  std::string rebound = bindingsText();
  keyBindings = defaultBindings();
  std::istringstream lines(played);
  int pressed = 0;
  for (std::string line; std::getline(lines, line);) {
    const bool down = line.rfind("key ", 0) == 0, up = line.rfind("keyup ", 0) == 0;
    if (down || up) {
      const std::string name = line.substr(line.find(' ') + 1);
      ASSERT_TRUE(leftHandedKey.count(name)) << line;
      line = (down ? "press " : "release ") + leftHandedKey.at(name);
      ++pressed;
    }
    rebound += line + "\n";
  }
  ASSERT_GT(pressed, 100);
  ASSERT_NE(rebound.find("bind fire RightCtrl Keypad0"), std::string::npos);
  std::vector<uint64_t> hashes, reboundHashes;
  playSession(played, [&](const Canvas& canvas, double) { hashes.push_back(hashPixels(canvas)); });
  playSession(rebound,
              [&](const Canvas& canvas, double) { reboundHashes.push_back(hashPixels(canvas)); });
  EXPECT_EQ(keyBindings, leftHandedBindings());
  ASSERT_EQ(hashes.size(), reboundHashes.size());
  for (std::size_t i = 0; i < hashes.size(); ++i) {
    ASSERT_EQ(hashes[i], reboundHashes[i]) << "frame " << i;
  }
}

}  // namespace
