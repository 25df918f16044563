// The options screen: reached from the settings screen by O and the pad's right shoulder, left
// by Esc whatever was done there, driven by the arrows, Enter, the d-pad and A, and clicks; drawn
// from the options table in both languages; every change saved beside the save.
#include <functional>
#include <string>
#include <vector>

#include "app/gamepad.h"
#include "app/input.h"
#include "app/options_menu.h"
#include "app/sound.h"
#include "game/view_options.h"
#include "render/render_frame.h"
#include "render/sprites.h"
#include "tests/app_support.h"
#include "tests/drawn_texts.h"
#include "tests/screen_pixels.h"

namespace {

// Drives the options screen through the same key, pad and mouse handlers the game uses, then
// checks what they leave behind: the screen in game.st, the values in the options table, the saved
// file and the texts and pixels of a rendered frame. Options, language and game state are globals,
// so the fixture sets them before a test and puts options and language back after it. Tests that
// loop over cases call SetUp themselves, since the framework runs it once per test and not once
// per case. Most tests start on Settings and press O first, which puts the cursor on the volume
// row.
struct OptionsScreenTest : ShellGame {
  void SetUp() override {
    ShellGame::SetUp();
    resetOptions();
    language = Language::Chinese;
    game.st = Settings;
  }
  void TearDown() override {
    resetOptions();
    language = Language::Chinese;
  }
};

// A click in the middle of a row.
void clickRow(int row) {
  // Half the row height below the row's top, so the click stays inside the row if the layout
  // constants change.
  const int y = kOptionsRowTop + row * kOptionsRowStep + kOptionsRowHeight / 2;
  handleMouseButtonDown(480, y, false);
  handleMouseButtonUp();
}

TEST_F(OptionsScreenTest, ItIsReachedFromSettingsAndEscAlwaysLeavesIt) {
  // Keys go in one after another and only the final screen is compared. In the moving case Down,
  // Right, Up, Left flips aimToggle and lowers the volume before Esc, so leaving is tested with
  // both changes made.
  const struct {
    const char* what;
    ScreenState from;
    std::vector<int> keys;
    ScreenState to;
  } cases[] = {
      {"O on settings opens it", Settings, {kKeyO}, OptionsScreen},
      {"O elsewhere does nothing", Title, {kKeyO}, Title},
      {"O on a level does nothing", Level1, {kKeyO}, Level1},
      {"Esc goes back to settings", Settings, {kKeyO, kKeyEsc}, Settings},
      {"Esc after moving and changing",
       Settings,
       {kKeyO, kKeyDown, kKeyRight, kKeyUp, kKeyLeft, kKeyEsc},
       Settings},
      {"Space and Enter change, never leave",
       Settings,
       {kKeyO, kKeySpace, kKeyEnter},
       OptionsScreen},
      {"R, S, C and L do nothing there",
       Settings,
       {kKeyO, kKeyR, kKeyS, kKeyC, kKeyL},
       OptionsScreen},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    // Set after SetUp, which would put the screen back to Settings.
    game.st = c.from;
    for (int key : c.keys) handleKeyDown(key);
    EXPECT_EQ(game.st, c.to);
  }
  // The pad's way in and out: the right shoulder stands for O, Back for Esc.
  SetUp();
  padButtonDown(PadButton::RightShoulder);
  EXPECT_EQ(game.st, OptionsScreen);
  padButtonDown(PadButton::Back);
  EXPECT_EQ(game.st, Settings);
}

// Each way of driving the screen, and the option values it leaves.
TEST_F(OptionsScreenTest, TheRowUnderTheCursorChangesByKeyPadAndClick) {
  using Values = std::vector<std::pair<const char*, int32_t>>;
  // The values list only what differs from the defaults or is worth naming; an empty list means
  // every option must be at its default.
  const struct {
    const char* what;
    std::function<void()> input;
    Values values;
  } cases[] = {
      {"right at full volume stays there", [] { handleKeyDown(kKeyRight); }, {{"volume", 100}}},
      {"left steps the volume down by 10",
       [] {
         // Three steps from the default: 100, 90, 80, 70.
         for (int i = 0; i < 3; ++i) handleKeyDown(kKeyLeft);
       },
       {{"volume", 70}}},
      {"down to aimToggle, Enter flips it",
       [] {
         handleKeyDown(kKeyDown);
         handleKeyDown(kKeyEnter);
       },
       {{"aimToggle", 1}}},
      {"up from the top wraps round to the keys row, then the defaults row",
       [] {
         // Volume goes to 90 and aimToggle to 1 first, so the reset has something to undo. From
         // row 1 the three Ups go to row 0, wrap to the keys row (8), then reach the defaults row
         // (7).
         handleKeyDown(kKeyLeft);
         handleKeyDown(kKeyDown);
         handleKeyDown(kKeyRight);
         handleKeyDown(kKeyUp);
         handleKeyDown(kKeyUp);
         handleKeyDown(kKeyUp);
         handleKeyDown(kKeyEnter);
       },
       {{"volume", 100}, {"aimToggle", 0}}},
      {"the d-pad moves and A changes",
       [] {
         // Three downs reach captions (row 3) and A turns it on; one up is reverseDrag, where left
         // flips the switch from 0 to 1 just as right would.
         padButtonDown(PadButton::DpadDown);
         padButtonDown(PadButton::DpadDown);
         padButtonDown(PadButton::DpadDown);
         padButtonDown(PadButton::A);
         padButtonDown(PadButton::DpadUp);
         padButtonDown(PadButton::DpadLeft);
       },
       {{"captions", 1}, {"reverseDrag", 1}}},
      {"a click changes the row it falls on", [] { clickRow(4); }, {{"lessFlashing", 1}}},
      {"a click on the defaults row puts every option back",
       [] {
         // Rows 5 and 6 turn on noShake and timer, so row 7 has changes to put back.
         clickRow(5);
         clickRow(6);
         clickRow(7);
       },
       {}},
      {"a click between rows or beside them does nothing",
       [] {
         // Just misses: 2 pixels below the first row's box, 1 pixel left of the rows, 1 pixel
         // above the first.
         handleMouseButtonDown(480, kOptionsRowTop + kOptionsRowHeight + 2, false);
         handleMouseButtonDown(kOptionsRowLeft - 1, kOptionsRowTop + 10, false);
         handleMouseButtonDown(480, kOptionsRowTop - 1, false);
       },
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    handleKeyDown(kKeyO);
    c.input();
    for (const OptionRow& row : optionRows()) {
      // Every row is checked, not just the named ones, so an input that also changes a
      // neighbouring option fails.
      int32_t expected = row.byDefault;
      for (const auto& [name, value] : c.values) {
        if (row.name == name) expected = value;
      }
      EXPECT_EQ(optionValue(row), expected) << row.name;
    }
    EXPECT_EQ(game.st, OptionsScreen);
  }
}

// The arrows drive the menu there, so the cheat code cannot be typed on it (nor by the d-pad).
TEST_F(OptionsScreenTest, TheArrowsThereStayOutOfTheCheatCode) {
  handleKeyDown(kKeyO);
  for (int key : {kKeyUp, kKeyLeft, kKeyRight, kKeyDown, kKeyRight, kKeyLeft, kKeyDown, kKeyUp}) {
    handleKeyDown(key);
  }
  // Both are checked: no part of the sequence is counted, and the mode is not switched on.
  EXPECT_EQ(game.cheatStep, 0);
  EXPECT_FALSE(game.cheatMode);
}

TEST_F(OptionsScreenTest, EachChangeIsSavedBesideTheSave) {
  handleKeyDown(kKeyO);
  handleKeyDown(kKeyLeft);
  const std::string text = fileText(folder.file("qor_options.txt"));
  EXPECT_NE(text.find("volume 90"), std::string::npos) << text;
  // Memory goes back to 100 here, so the 90 below can only come from the file.
  resetOptions();
  loadProgress();
  EXPECT_EQ(playOptions.volume, 90);
}

// Every row of the table is drawn with its value, the cursor's row lit in its box, in both
// languages.
TEST_F(OptionsScreenTest, ItIsDrawnFromTheTableInBothLanguages) {
  decodeAllSprites();
  for (const Language chosen : {Language::Chinese, Language::English}) {
    SCOPED_TRACE(languageWord(chosen));
    SetUp();
    // After SetUp, which sets Chinese.
    language = chosen;
    handleKeyDown(kKeyO);
    handleKeyDown(kKeyDown);
    handleKeyDown(kKeyRight);  // aimToggle on, the cursor on its row
    Canvas canvas = makeCanvas(kCanvasWidth, kCanvasHeight);
    // Made before renderFrame, so that it notes the texts as they are drawn.
    TextNotes notes;
    renderFrame(canvas);
    std::vector<std::string> drawn;
    for (const DrawnText& t : notes.texts()) drawn.push_back(t.text);
    const char* on = textIn(chosen, TextId::OptionOn);
    const char* off = textIn(chosen, TextId::OptionOff);
    // In drawing order, each label followed by its value; the defaults row has no value. The whole
    // list is compared, so a new option row needs its two entries here.
    const std::vector<std::string> expected = {textIn(chosen, TextId::OptionsHeading),
                                               textIn(chosen, TextId::OptionVolume),
                                               "100%",
                                               textIn(chosen, TextId::OptionAimToggle),
                                               on,
                                               textIn(chosen, TextId::OptionReverseDrag),
                                               off,
                                               textIn(chosen, TextId::OptionCaptions),
                                               off,
                                               textIn(chosen, TextId::OptionLessFlashing),
                                               off,
                                               textIn(chosen, TextId::OptionNoShake),
                                               off,
                                               textIn(chosen, TextId::OptionTimer),
                                               off,
                                               textIn(chosen, TextId::OptionsDefaults),
                                               textIn(chosen, TextId::OptionsKeysRow),
                                               "...",
                                               textIn(chosen, TextId::OptionsKeys)};
    EXPECT_EQ(drawn, expected);
    for (const DrawnText& t : notes.texts()) {
      // The band of row 1, where the cursor was moved.
      const bool onLitRow =
          t.y > kOptionsRowTop + kOptionsRowStep && t.y < kOptionsRowTop + 2 * kOptionsRowStep;
      // Centred texts are left out; for the others the test works both ways: lit colour on the
      // cursor's row, another colour elsewhere.
      if (t.align != AlignCenter) {
        EXPECT_EQ(t.color == 0x4AD2FF, onLitRow) << t;
      }
    }
    // The box is behind the lit row only.
    for (int row = 0; row < optionsMenuRowCount(); ++row) {
      const int top = kOptionsRowTop + row * kOptionsRowStep;
      // A patch 16 by 26 pixels at the row's left end, set in 4 pixels from its corner.
      const Box band = {kOptionsRowLeft + 4, top + 4, kOptionsRowLeft + 20, top + 30};
      EXPECT_EQ(countColor(canvas, band, 0x2A201E) > 0, row == 1) << row;
    }
  }
}

}  // namespace
