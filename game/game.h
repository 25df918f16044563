// The game-state record, the screens, and every rule function of the game.
#pragma once

#include <cstdint>

#include "game/canvas.h"

enum ScreenState : int32_t {
  Title = 0,
  Level1 = 1,
  Dead = 2,
  Settings = 3,
  LevelCleared = 4,
  Level2 = 5,
  Ending = 6,
  OptionsScreen = 7,  // the player's options, reached from Settings
};
constexpr ScreenState kLastScreen = OptionsScreen;

struct ViewOffset {
  double x;
  double y;
};

// A window rectangle in screen coordinates (left, top inclusive; right, bottom exclusive).
struct WindowRect {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};

constexpr int kMessageCapacity = 160;  // banner bytes including the terminating NUL

struct GameState {
  // Run fields: every resetRun returns them to their defaults, except knockdowns and sens.
  // Times are seconds, positions canvas pixels.
  int32_t hearts;                  // the player's hearts, 0..3
  int32_t ammo;                    // shells in the magazine, 0..10
  int32_t stalkerHp;               // hits Z19 can still take (may go below 0 on the killing shot)
  int32_t knockdowns;              // knock-downs over all runs; kept by resets, saved
  int32_t playerDead;              // 0/1: the player has died
  double reloading;                // above 0 while a reload is under way
  double sw;                       // Z19's countdown to its next attack decision
  double stalkerDownTimer;         // Z19's knock-down pause
  double dodgeTimer;               // dodge step active while above 0
  double reloadClock;              // time gathered toward the next loaded shell
  double roundLoadedFlash;         // short flash after each loaded shell
  double windupTimer;              // Z19's attack wind-up
  double windupStartedAt;          // runClock when the wind-up began
  double lungeTimer;               // time after Z19's strike
  int32_t strikePending;           // 0/1: the running wind-up ends in a strike
  int32_t stalkerDowns;            // knock-downs of Z19 in this run, 0..3
  double gunmanFireClock;          // VOK's time gathered toward his next shot into the cover
  double lv;                       // level clock, drives the jump scares
  double jump;                     // jump-scare warning countdown
  double scareTimer;               // jump-scare blackout
  int32_t scareIndex;              // 30-second marks of lv already used
  int32_t scareDone;               // 0/1: the scare of the current mark has fired
  int32_t flashlight;              // 0/1: the flashlight is on (level 1)
  double loopClock;                // repeating 0..3 s clock
  double clearedCountdown;         // time left on the LevelCleared screen
  double pumpTimer;                // pump action after a shot; no shot while above 0
  double recoilTimer;              // gun kick after a shot
  double aimBlend;                 // 0 = gun lowered, 1 = sights raised
  double animClock;                // animation clock
  double shakeTimer;               // strength and time of the screen and gun shake
  double muzzleFlashTimer;         // muzzle flash after a shot
  double hitMarkerTimer;           // hit marker after a hit
  double hurtFlashTimer;           // red flash after the player loses a heart
  double runClock;                 // time since the run or level began
  uint32_t aimHeld;                // 0/1: aim input latched at the start of each frame
  int32_t stalkerStep;             // signed side-to-side speed of the enemy, px/s
  double mx;                       // the enemy's horizontal offset from the centre, px
  ViewOffset viewOffset;           // view pan from dragging, within ±260 by ±160
  double sens;                     // drag sensitivity; kept by resets, saved
  int32_t gunmanHp;                // hits VOK can still take
  int32_t cover;                   // cover points left, 0..20
  int32_t coverDestroyed;          // 0/1: the cover has been shot away
  int32_t gunmanAiming;            // 0/1: VOK is in his aiming phase
  double rt;                       // countdown of VOK's current phase
  double aimStartedAt;             // runClock when VOK began to aim
  double dodgeStartedAt;           // runClock when the last dodge step began; -1 = none
  int32_t dodgedAtAim;             // 0/1: a dodge was already running when VOK began to aim
  char message[kMessageCapacity];  // the banner, UTF-8, NUL-terminated, at most 159 bytes
  double messageTimer;             // seconds the banner is still shown
  double earlierLevelsTime;        // lv of the run's levels before the current one, summed

  // Lasting fields: no reset touches them.
  ScreenState st;      // the current screen
  bool cheatMode;      // once on, stays on until the program ends; never saved
  int32_t cheatStep;   // codes of the cheat sequence matched so far, 0..7
  bool mouseHeld;      // a mouse button is held
  bool aimKeyHeld;     // Shift or Ctrl is held; with the aim toggled, the toggled aim is on
  bool dragging;       // a mouse button went down in the window and has not come up
  int32_t lastMouseX;  // last mouse position, canvas coordinates
  int32_t lastMouseY;
  double viewScale;    // window pixels per canvas pixel (fullscreen)
  bool fullscreen;     // fullscreen mode
  int32_t letterboxX;  // window position of the scaled canvas in fullscreen
  int32_t letterboxY;
  WindowRect savedWindowRect;  // window rectangle at the moment fullscreen was entered
};

// The one game-state record of the process.
extern GameState game;

// Game-wide constants shown or relied on by several files.
// The reticle is fixed at the canvas centre.
constexpr double kReticleX = kCanvasCentreX;
constexpr double kReticleY = kCanvasCentreY;
constexpr int kMaxHearts = 3;             // the player's hearts at the start of a level
constexpr int kMagazineSize = 10;         // shells in a full magazine
constexpr int kStalkerLife = 10;          // hits a fresh Z19 takes before it goes down
constexpr int kStalkerDownsToClear = 3;   // knock-downs of Z19 that clear level 1
constexpr int kGunmanLife = 30;           // hits VOK takes
constexpr int kCoverPoints = 20;          // points of the level 2 cover
constexpr double kWindupTime = 0.55;      // Z19's wind-up before a strike
constexpr double kLungeTime = 0.3;        // Z19's lunge after its strike
constexpr double kGunmanAimTime = 3.0;    // VOK's aim before his shot
constexpr double kGunmanPauseTime = 0.9;  // VOK's pause before each aim
constexpr double kClearedTime = 40.0;     // the LevelCleared screen's countdown
constexpr double kScareWarning = 0.55;    // the scare's face shows this long before it fires
constexpr double kScareBlackout = 0.91;   // the blackout after the scare fires
constexpr int kEnemyDriftSpeed = 60;      // px/s of the enemy's side-to-side drift
constexpr int kCheatSequenceLength = 8;   // arrow presses of the cheat code

// The gun. aimBlend from kAimedThreshold counts as raised for the hit tests; above it the raised
// gun, its reticle and the sights line are drawn.
constexpr double kAimedThreshold = 0.45;
constexpr double kRecoilTime = 0.3;        // the kick after a shot
constexpr double kMuzzleFlashTime = 0.14;  // the flash after a shot
constexpr double kLoadedFlashTime = 0.12;  // after each loaded shell, while it slides into place

// Drag sensitivity: its default and its range in the settings, and the view pan's limits.
constexpr double kDefaultSens = 0.6;
constexpr double kSensMin = 0.1;
constexpr double kSensMax = 2.0;
constexpr double kPanLimitX = 260.0;  // viewOffset.x stays within ±260
constexpr double kPanLimitY = 160.0;  // viewOffset.y stays within ±160

// How far Z19's wind-up has run, 0 at its start to 1 at the strike (only while windupTimer > 0),
// and VOK's aim, 0 as he begins to aim to 1 at the shot (only while he aims).
double windupProgress();
double gunmanAimProgress();

// The run's time for the timer: the level clocks of its levels so far, the current one's included.
inline double runTime() {
  return game.earlierLevelsTime + game.lv;
}

// The enemy's side-to-side drift: mx moves by stalkerStep, which turns once mx is beyond ±edge.
void driftEnemy(double dt, double edge);

// Where the enemies stand on the canvas. Each centre lies scale × mx right of the reticle, less
// the view pan, and bobs with animClock; the hit tests aim at these centres and the scene draws
// the pictures around them.
struct CanvasPoint {
  double x;
  double y;
};
constexpr double kGunmanScale = 0.75;
double stalkerScale();  // 0.625 standing; from half to full size through a wind-up
CanvasPoint stalkerCentre();
CanvasPoint gunmanCentre();
// The viewOffset.x that brings the current level's enemy under the reticle.
double enemyPanToReticle();

inline bool onLevel() {
  return game.st == Level1 || game.st == Level2;
}

// A decaying timer becomes max(value - dt, 0) when above 0; otherwise it is left alone.
inline void decayTimer(double& timer, double dt) {
  if (timer > 0) timer = timer - dt > 0 ? timer - dt : 0;
}

// The shared random source: the classic C run-time sequence, seeded once with a 32-bit value.
void seedRandom(uint32_t seed);
// The random source's whole state: the next draw follows from it alone. Only seedRandom and the
// draws change it; a replay's keyframes copy it.
extern uint32_t randomState;
int randomInt();    // 0..32767
double random01();  // randomInt() / 32767, both ends possible

// State and screen flow.
void initGameState();  // start-up values: lasting fields initial, run fields at defaults
void resetRun();
void enterLevel2();
void setMessage(const char* text, double seconds);
void setMessagef(const char* format, double seconds, int value);

// Frame timers and aim.
void updateTimers(double dt);

// Weapon.
void fireWeapon();
void startReload();
void advanceReload(double dt);
bool stalkerInSights();
bool gunmanInSights();
void knockDownStalker();

// Level 1 stalker.
void updateStalker(double dt);
double drawStalkerDecisionInterval();  // draws one random number

// The player: the dodge step of both levels, and the loss of a heart to an enemy's hit.
void startDodge();
// An enemy's blow lands: cheat mode refills the hearts, otherwise one is lost and the last ends
// the run on the Dead screen.
void hurtPlayer();

// Level 2 gunman and cover.
void updateGunman(double dt);

// Cheat code.
void feedCheatCode(int code);  // 1 Up, 2 Down, 3 Left, 4 Right
void skipLevel();

// The save file, implemented by the shell (app/save.cpp).
void loadProgress();
void saveProgress();
void deleteSave();
// True while saving fails (the last save could not be written): the settings screen says so.
bool saveFailing();
