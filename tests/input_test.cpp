// The key and mouse table: screens, actions, the sensitivity step, aim keys and view drag.
#include "app/input.h"

#include <cstring>

#include "tests/app_support.h"

namespace {

int toggles = 0;
int destroys = 0;

void countToggle() {
  ++toggles;
}
void countDestroy() {
  ++destroys;
}

// What a key press is expected to do besides the screen it leaves the game on.
enum class Effect {
  Nothing,        // the record is unchanged byte for byte and nothing is saved
  ScreenOnly,     // only st changes
  Cleared,        // st and the 40 s countdown of LevelCleared change, nothing else
  Saved,          // the save file is written
  Destroyed,      // the save is written and the window is destroyed
  NewRun,         // resetRun: the run fields are back at their defaults
  Fired,          // one shell is spent
  Reloading,      // a reload is under way
  Dodging,        // a dodge step is under way
  SaveDeleted,    // the file is gone and knockdowns is 0
  FlashlightOff,  // the flashlight (on before) is switched off
  Fullscreen,     // the platform is asked to toggle fullscreen
  SensDefault,    // sens back at 0.6, saved
};

struct KeyCase {
  const char* what;
  int key;
  ScreenState from;
  bool cheat;
  ScreenState to;
  Effect effect;
};

const KeyCase kKeyCases[] = {
    {"Enter leaves Settings", kKeyEnter, Settings, false, Title, Effect::Saved},
    {"Enter enters level 2", kKeyEnter, LevelCleared, false, Level2, Effect::NewRun},
    {"Enter leaves Ending", kKeyEnter, Ending, false, Title, Effect::ScreenOnly},
    {"Enter on Title", kKeyEnter, Title, false, Title, Effect::Nothing},
    {"Enter on Level1", kKeyEnter, Level1, false, Level1, Effect::Nothing},
    {"Enter on Dead", kKeyEnter, Dead, false, Dead, Effect::Nothing},
    {"Enter on Level2", kKeyEnter, Level2, false, Level2, Effect::Nothing},
    {"Esc quits from Title", kKeyEsc, Title, false, Title, Effect::Destroyed},
    {"Esc quits from Level1", kKeyEsc, Level1, false, Level1, Effect::Destroyed},
    {"Esc quits from Dead", kKeyEsc, Dead, false, Dead, Effect::Destroyed},
    {"Esc quits from Level2", kKeyEsc, Level2, false, Level2, Effect::Destroyed},
    {"Esc leaves Settings", kKeyEsc, Settings, false, Title, Effect::Saved},
    {"Esc leaves LevelCleared for Title", kKeyEsc, LevelCleared, false, Title, Effect::Saved},
    {"Esc leaves Ending", kKeyEsc, Ending, false, Title, Effect::Saved},
    {"Space starts a run", kKeySpace, Title, false, Level1, Effect::NewRun},
    {"Space fires on Level1", kKeySpace, Level1, false, Level1, Effect::Fired},
    {"Space fires on Level2", kKeySpace, Level2, false, Level2, Effect::Fired},
    {"Space leaves Settings", kKeySpace, Settings, false, Title, Effect::Saved},
    {"Space enters level 2", kKeySpace, LevelCleared, false, Level2, Effect::NewRun},
    {"Space leaves Ending", kKeySpace, Ending, false, Title, Effect::ScreenOnly},
    {"Space on Dead", kKeySpace, Dead, false, Dead, Effect::Nothing},
    {"Down dodges on Level1", kKeyDown, Level1, false, Level1, Effect::Dodging},
    {"Down dodges on Level2", kKeyDown, Level2, false, Level2, Effect::Dodging},
    {"C deletes the save", kKeyC, Title, false, Title, Effect::SaveDeleted},
    {"C deletes the save in cheat mode", kKeyC, Title, true, Title, Effect::SaveDeleted},
    {"C without cheat mode", kKeyC, Level1, false, Level1, Effect::Nothing},
    {"C skips Level1", kKeyC, Level1, true, LevelCleared, Effect::Cleared},
    {"C skips LevelCleared", kKeyC, LevelCleared, true, Level2, Effect::NewRun},
    {"C skips Level2", kKeyC, Level2, true, Ending, Effect::ScreenOnly},
    {"C restarts from Ending", kKeyC, Ending, true, Level1, Effect::NewRun},
    {"C on Dead in cheat mode", kKeyC, Dead, true, Dead, Effect::Nothing},
    {"C on Settings in cheat mode", kKeyC, Settings, true, Settings, Effect::Nothing},
    {"N on Level1", kKeyN, Level1, false, Level1, Effect::FlashlightOff},
    {"N on Level2", kKeyN, Level2, false, Level2, Effect::Nothing},
    {"R restarts from Dead", kKeyR, Dead, false, Level1, Effect::NewRun},
    {"R restarts from Ending", kKeyR, Ending, false, Level1, Effect::NewRun},
    {"R resets sens", kKeyR, Settings, false, Settings, Effect::SensDefault},
    {"R reloads on Level1", kKeyR, Level1, false, Level1, Effect::Reloading},
    {"R reloads on Level2", kKeyR, Level2, false, Level2, Effect::Reloading},
    {"R on Title", kKeyR, Title, false, Title, Effect::Nothing},
    {"S opens Settings", kKeyS, Title, false, Settings, Effect::ScreenOnly},
    {"S on Level1", kKeyS, Level1, false, Level1, Effect::Nothing},
    {"F11 toggles fullscreen", kKeyF11, Dead, false, Dead, Effect::Fullscreen},
    {"a key outside the table", 65, Level1, false, Level1, Effect::Nothing},
};

struct KeyTable : ShellGame {
  void SetUp() override {
    ShellGame::SetUp();
    toggles = 0;
    destroys = 0;
    setShellActions({countToggle, countDestroy});
  }

  // A run in progress, unlike the defaults, so that a reset shows.
  void startFrom(const KeyCase& c) {
    game.st = c.from;
    game.cheatMode = c.cheat;
    game.hearts = 1;
    game.ammo = 5;
    game.knockdowns = 4;
    game.flashlight = 1;
    game.sens = 1.3;
    if (c.effect == Effect::SaveDeleted) writeFileText(saveFile(), "4 130\n");
  }
};

TEST_F(KeyTable, EachKeyDoesWhatItsScreenSays) {
  for (const KeyCase& c : kKeyCases) {
    SCOPED_TRACE(c.what);
    SetUp();
    startFrom(c);
    GameState before;
    std::memcpy(&before, &game, sizeof game);
    const bool savedBefore = saved();

    handleKeyDown(c.key);

    EXPECT_EQ(game.st, c.to);
    EXPECT_EQ(destroys, c.effect == Effect::Destroyed ? 1 : 0);
    EXPECT_EQ(toggles, c.effect == Effect::Fullscreen ? 1 : 0);
    const bool expectSaved = c.effect == Effect::Saved || c.effect == Effect::Destroyed ||
                             c.effect == Effect::SensDefault;
    EXPECT_EQ(saved(), expectSaved || (savedBefore && c.effect != Effect::SaveDeleted));
    switch (c.effect) {
      case Effect::Nothing:
      case Effect::Fullscreen:
        EXPECT_EQ(std::memcmp(&before, &game, sizeof game), 0);
        break;
      case Effect::Cleared:
        before.clearedCountdown = 40;
        [[fallthrough]];
      case Effect::ScreenOnly:
      case Effect::Saved:
      case Effect::Destroyed:
        before.st = c.to;
        EXPECT_EQ(std::memcmp(&before, &game, sizeof game), 0);
        break;
      case Effect::NewRun:
        EXPECT_EQ(game.hearts, 3);
        EXPECT_EQ(game.ammo, 10);
        EXPECT_EQ(game.flashlight, 0);
        EXPECT_EQ(game.knockdowns, 4);
        EXPECT_EQ(game.sens, 1.3);
        break;
      case Effect::Fired:
        EXPECT_EQ(game.ammo, 4);
        break;
      case Effect::Reloading:
        EXPECT_GT(game.reloading, 0);
        break;
      case Effect::Dodging:
        EXPECT_GT(game.dodgeTimer, 0);
        break;
      case Effect::SaveDeleted:
        EXPECT_EQ(game.knockdowns, 0);
        EXPECT_EQ(game.sens, 1.3);
        break;
      case Effect::FlashlightOff:
        EXPECT_EQ(game.flashlight, 0);
        break;
      case Effect::SensDefault:
        EXPECT_EQ(game.sens, 0.6);
        EXPECT_EQ(fileText(saveFile()), "4 60" + kSaveLineEnd);
        break;
    }
  }
}

TEST_F(KeyTable, EscOnALevelSavesWhatIsInMemory) {
  game.st = Level1;
  game.knockdowns = 9;
  handleKeyDown(kKeyEsc);
  EXPECT_EQ(fileText(saveFile()), "9 60" + kSaveLineEnd);
}

TEST_F(KeyTable, NSwitchesTheFlashlightBackOn) {
  game.st = Level1;
  handleKeyDown(kKeyN);
  EXPECT_EQ(game.flashlight, 1);
  handleKeyDown(kKeyN);
  EXPECT_EQ(game.flashlight, 0);
}

// The arrows feed the cheat code on every screen, also where they do something else.
TEST_F(KeyTable, ArrowsTypeTheCheatCodeOnAnyScreen) {
  const int sequence[] = {kKeyUp,    kKeyLeft, kKeyRight, kKeyDown,
                          kKeyRight, kKeyLeft, kKeyDown,  kKeyUp};
  for (ScreenState screen : {Title, Settings, Level1, Dead}) {
    SCOPED_TRACE(screen);
    SetUp();
    game.st = screen;
    for (int key : sequence) handleKeyDown(key);
    EXPECT_TRUE(game.cheatMode);
  }
}

// The cheat step of Left and Right comes first and does not change their sensitivity step.
TEST_F(KeyTable, ArrowOnSettingsFeedsTheCodeAndStepsSens) {
  game.st = Settings;
  handleKeyDown(kKeyUp);
  handleKeyDown(kKeyLeft);
  EXPECT_EQ(game.cheatStep, 2);
  EXPECT_DOUBLE_EQ(game.sens, 0.5);
}

TEST_F(KeyTable, SensitivityStepsInDoubleArithmetic) {
  game.st = Settings;
  const double raised[] = {0.7, 0.7999999999999999, 0.8999999999999999};
  for (double expected : raised) {
    handleKeyDown(kKeyRight);
    EXPECT_EQ(game.sens, expected);
  }
  // Saved to the nearest hundredth, so the value just under 0.9 is kept as 0.9.
  EXPECT_EQ(fileText(saveFile()), "0 90" + kSaveLineEnd);
  for (int i = 0; i < 20; ++i) handleKeyDown(kKeyLeft);
  EXPECT_EQ(game.sens, 0.1);
  EXPECT_EQ(fileText(saveFile()), "0 10" + kSaveLineEnd);
}

TEST_F(KeyTable, SensitivityStaysWithinItsRange) {
  game.st = Settings;
  game.sens = 2.0;
  handleKeyDown(kKeyRight);
  EXPECT_EQ(game.sens, 2.0);
  game.sens = 10.0;  // as loaded from "3 1000": used unchanged until the next step
  handleKeyDown(kKeyLeft);
  EXPECT_EQ(game.sens, 2.0);
  game.sens = 0.15;
  handleKeyDown(kKeyLeft);
  EXPECT_EQ(game.sens, 0.1);
}

TEST_F(KeyTable, ArrowsChangeSensOnlyOnSettings) {
  for (ScreenState screen : {Title, Level1, Level2, Ending}) {
    SCOPED_TRACE(screen);
    SetUp();
    game.st = screen;
    handleKeyDown(kKeyLeft);
    handleKeyDown(kKeyRight);
    EXPECT_EQ(game.sens, 0.6);
    EXPECT_FALSE(saved());
  }
}

TEST_F(KeyTable, ReleasingEitherAimKeyEndsKeyAiming) {
  handleKeyDown(kKeyShift);
  handleKeyDown(kKeyCtrl);
  EXPECT_TRUE(game.aimKeyHeld);
  handleKeyUp(kKeyCtrl);
  EXPECT_FALSE(game.aimKeyHeld);  // although Shift is still down
  handleKeyDown(kKeyCtrl);
  handleKeyUp(kKeySpace);
  EXPECT_TRUE(game.aimKeyHeld);
  handleKeyUp(kKeyShift);
  EXPECT_FALSE(game.aimKeyHeld);
}

using Mouse = ShellGame;

TEST_F(Mouse, ButtonsShareTheHeldFlags) {
  handleMouseButtonDown(100, 200);
  EXPECT_TRUE(game.mouseHeld);
  EXPECT_TRUE(game.dragging);
  EXPECT_EQ(game.lastMouseX, 100);
  EXPECT_EQ(game.lastMouseY, 200);
  handleMouseButtonDown(110, 210);  // the other button
  handleMouseButtonUp();
  EXPECT_FALSE(game.mouseHeld);
  EXPECT_FALSE(game.dragging);
}

TEST_F(Mouse, FocusLossStopsAimingAndDragging) {
  handleMouseButtonDown(1, 1);
  handleKeyDown(kKeyShift);
  handleFocusLost();
  EXPECT_FALSE(game.mouseHeld);
  EXPECT_FALSE(game.aimKeyHeld);
  EXPECT_FALSE(game.dragging);
}

// The pan follows the aim latched at the start of the last frame, not the live button.
TEST_F(Mouse, DragPansOnlyWithTheLatchedAim) {
  game.st = Level1;
  game.sens = 0.5;
  handleMouseButtonDown(100, 100);
  handleMouseMove(140, 80);
  EXPECT_EQ(game.viewOffset.x, 0);
  EXPECT_EQ(game.viewOffset.y, 0);
  EXPECT_EQ(game.lastMouseX, 140);
  EXPECT_EQ(game.lastMouseY, 80);
  game.aimHeld = 1;
  handleMouseMove(160, 90);
  EXPECT_EQ(game.viewOffset.x, 10);
  EXPECT_EQ(game.viewOffset.y, 5);
  handleMouseButtonUp();
  handleMouseMove(200, 200);  // aim still latched, but no button down
  EXPECT_EQ(game.viewOffset.x, 10);
  EXPECT_EQ(game.lastMouseX, 200);
}

TEST_F(Mouse, DragPansOnlyOnTheLevels) {
  for (ScreenState screen : {Title, Dead, Settings, LevelCleared, Ending, Level2}) {
    SCOPED_TRACE(screen);
    SetUp();
    game.st = screen;
    game.aimHeld = 1;
    handleMouseButtonDown(0, 0);
    handleMouseMove(10, 10);
    EXPECT_EQ(game.viewOffset.x, screen == Level2 ? 6 : 0);
  }
}

TEST_F(Mouse, DragStopsExactlyAtThePanLimits) {
  game.st = Level2;
  game.aimHeld = 1;
  game.sens = 2.0;
  handleMouseButtonDown(0, 0);
  handleMouseMove(900, -500);
  EXPECT_EQ(game.viewOffset.x, 260);
  EXPECT_EQ(game.viewOffset.y, -160);
  handleMouseMove(-900, 500);
  EXPECT_EQ(game.viewOffset.x, -260);
  EXPECT_EQ(game.viewOffset.y, 160);
}

}  // namespace
