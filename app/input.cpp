// The key and mouse table: what each key press and mouse message does to the game.
#include "app/input.h"

#include "app/keys_menu.h"
#include "app/options.h"
#include "app/options_menu.h"
#include "app/sound.h"
#include "game/cues.h"
#include "game/game.h"
#include "game/texts.h"

namespace {

constexpr double kSensStep = 0.1;

// The arrow codes of the cheat sequence.
constexpr int kCheatUp = 1;
constexpr int kCheatDown = 2;
constexpr int kCheatLeft = 3;
constexpr int kCheatRight = 4;

void doNothing() {}

ShellActions actions = {doNothing, doNothing};

void startRun() {
  resetRun();
  game.st = Level1;
}

void saveAndLeaveSettings() {
  saveProgress();
  game.st = Title;
}

// The range is applied only here; a loaded value outside it stays until the next step.
void stepSensitivity(double step) {
  const double x = game.sens + step;
  game.sens = x < kSensMin ? kSensMin : x > kSensMax ? kSensMax : x;
  emitCue(CueKind::SensitivityTick);
  saveProgress();
}

// Enter, and Space off the title and the levels: back or on to the next screen.
void pressEnter() {
  switch (game.st) {
    case Settings:
      saveAndLeaveSettings();
      break;
    case LevelCleared:
      enterLevel2();
      break;
    case Ending:
      game.st = Title;
      break;
    default:
      break;
  }
}

// Esc saves on every screen before it leaves; destroying the window saves once more.
void pressEscape() {
  saveProgress();
  switch (game.st) {
    case Settings:
    case LevelCleared:
    case Ending:
      game.st = Title;
      break;
    case OptionsScreen:
      game.st = Settings;
      break;
    case Title:
    case Level1:
    case Dead:
    case Level2:
      actions.quit();
      break;
  }
}

void pressSpace() {
  switch (game.st) {
    case Title:
      startRun();
      break;
    case Level1:
    case Level2:
      fireWeapon();
      break;
    case Dead:
    case Settings:
    case LevelCleared:
    case Ending:
    case OptionsScreen:
      pressEnter();
      break;
  }
}

void pressC() {
  if (game.st == Title) {
    deleteSave();
    return;
  }
  const bool skippable =
      game.st == Level1 || game.st == LevelCleared || game.st == Level2 || game.st == Ending;
  if (skippable && game.cheatMode) skipLevel();
}

void pressR() {
  switch (game.st) {
    case Dead:
    case Ending:
      startRun();
      break;
    case Settings:
      game.sens = kDefaultSens;
      emitCue(CueKind::SensitivityTick);
      saveProgress();
      break;
    case Level1:
    case Level2:
      startReload();
      break;
    default:
      break;
  }
}

// L on the title and the settings screen, the two screens that show no banner and hold no run: the
// other language, saved at once. A banner already set keeps the language it was set in.
void pressL() {
  if (game.st != Title && game.st != Settings) return;
  language = language == Language::English ? Language::Chinese : Language::English;
  saveProgress();
}

void switchFlashlight() {
  game.flashlight = game.flashlight == 0 ? 1 : 0;
  emitCue(CueKind::FlashlightClick, kReticleX, game.flashlight);
}

// With the aim toggled, each new press flips it; held, the key aims while it is down.
void pressAimKey(bool& down) {
  const bool repeat = down;
  down = true;
  if (!playOptions.aimToggle) {
    game.aimKeyHeld = true;
  } else if (!repeat) {
    game.aimKeyHeld = !game.aimKeyHeld;
  }
}

double clamp(double value, double limit) {
  return value < -limit ? -limit : value > limit ? limit : value;
}

}  // namespace

AimKeysDown aimKeysDown;

void setShellActions(const ShellActions& installed) {
  actions = installed;
}

// The keys that act on every screen, the options screen too.
bool pressAnywhere(int virtualKey) {
  if (virtualKey == kKeyM) {
    toggleSound();
  } else if (virtualKey == kKeyF11) {
    actions.toggleFullscreen();
  } else {
    return false;
  }
  return true;
}

// The arrows feed the cheat code before their own effect, on every screen but the options
// screen, whose menu they drive.
void handleKeyDown(int virtualKey) {
  if (game.st == OptionsScreen) {
    // A key the page of keys waits for is bound, whatever it does elsewhere.
    if (keysPage.waiting || !pressAnywhere(virtualKey)) pressOnOptionsScreen(virtualKey);
    return;
  }
  if (pressAnywhere(virtualKey)) return;
  switch (virtualKey) {
    case kKeyEnter:
      pressEnter();
      break;
    case kKeyShift:
      pressAimKey(aimKeysDown.shift);
      break;
    case kKeyCtrl:
      pressAimKey(aimKeysDown.ctrl);
      break;
    case kKeyEsc:
      pressEscape();
      break;
    case kKeySpace:
      pressSpace();
      break;
    case kKeyLeft:
      feedCheatCode(kCheatLeft);
      if (game.st == Settings) stepSensitivity(-kSensStep);
      break;
    case kKeyUp:
      feedCheatCode(kCheatUp);
      break;
    case kKeyRight:
      feedCheatCode(kCheatRight);
      if (game.st == Settings) stepSensitivity(kSensStep);
      break;
    case kKeyDown:
      feedCheatCode(kCheatDown);
      if (onLevel()) startDodge();
      break;
    case kKeyDodge:
      if (onLevel()) startDodge();
      break;
    case kKeySensitivityDown:
      if (game.st == Settings) stepSensitivity(-kSensStep);
      break;
    case kKeySensitivityUp:
      if (game.st == Settings) stepSensitivity(kSensStep);
      break;
    case kKeyC:
      pressC();
      break;
    case kKeyL:
      pressL();
      break;
    case kKeyN:
      if (game.st == Level1) switchFlashlight();
      break;
    case kKeyR:
      pressR();
      break;
    case kKeyS:
      if (game.st == Title) game.st = Settings;
      break;
    case kKeyO:
      if (game.st == Settings) openOptionsScreen();
      break;
    default:
      break;
  }
}

// Releasing either aim key ends key aiming, even while the other is still down; a toggled aim
// stays as the last press left it.
void handleKeyUp(int virtualKey) {
  if (virtualKey == kKeyShift) aimKeysDown.shift = false;
  if (virtualKey == kKeyCtrl) aimKeysDown.ctrl = false;
  if ((virtualKey == kKeyShift || virtualKey == kKeyCtrl) && !playOptions.aimToggle) {
    game.aimKeyHeld = false;
  }
}

// The drag pans only with the aim latched at the start of the last frame, not the live buttons.
void handleMouseMove(int x, int y) {
  if (game.dragging && onLevel() && game.aimHeld) {
    // The deltas are taken in doubles, where no pair of positions can overflow.
    const double deltaX =
        (static_cast<double>(x) - game.lastMouseX) * (playOptions.reverseDrag ? -1 : 1);
    const double deltaY = static_cast<double>(y) - game.lastMouseY;
    game.viewOffset.x = clamp(game.viewOffset.x + game.sens * deltaX, kPanLimitX);
    game.viewOffset.y = clamp(game.viewOffset.y + game.sens * deltaY, kPanLimitY);
  }
  game.lastMouseX = x;
  game.lastMouseY = y;
}

// Both buttons share the held flags: either one going up clears them. With the aim toggled, a
// button only drags, and a press of the right one (the pad's aim and a touch are the right
// button too) flips the toggled aim, which the aim keys share.
void handleMouseButtonDown(int x, int y, bool rightButton) {
  game.lastMouseX = x;
  game.lastMouseY = y;
  game.dragging = true;
  if (game.st == OptionsScreen) clickOnOptionsScreen(x, y);
  if (!playOptions.aimToggle) {
    game.mouseHeld = true;
  } else if (rightButton) {
    game.aimKeyHeld = !game.aimKeyHeld;
  }
}

void handleMouseButtonUp() {
  game.mouseHeld = false;
  game.dragging = false;
}

void handleFocusLost() {
  aimKeysDown = {};
  game.mouseHeld = false;
  game.aimKeyHeld = false;
  game.dragging = false;
}
