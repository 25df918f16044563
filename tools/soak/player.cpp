// The soak run's player: random but legal input between frames, and the frame lengths.
#include "tools/soak/player.h"

#include <cmath>
#include <cstdio>

#include "app/input.h"
#include "app/present.h"
#include "game/game.h"

namespace {

// Turns random draws into calls of the game's input handlers, logging a line for each call. Each
// pass picks up to three events by weight; some are blind, while others read the global game state
// to aim, fire or dodge. Closing the window only raises a flag inside the handler, and the pass
// then saves and restarts the game once the event is over. The window actions must be installed
// before the first pass for that flag to be raised.
constexpr double kLongestFrame = 0.1;

// Keys of the table with how often each is chosen. Esc on a level or the title closes the
// window, so it is rare enough to let a level run for a while.
struct WeightedKey {
  int code;
  const char* name;
  double weight;
};
// Weights are relative and need no fixed total. These add up to 59.55, so space is about one
// random press in three and esc about one in 1,200.
constexpr WeightedKey kKeys[] = {
    {kKeySpace, "space", 20}, {kKeyDown, "down", 1},  {kKeyR, "r", 6},
    {kKeyShift, "shift", 6},  {kKeyCtrl, "ctrl", 3},  {kKeyN, "n", 1},
    {kKeyEnter, "enter", 4},  {kKeyLeft, "left", 3},  {kKeyRight, "right", 3},
    {kKeyUp, "up", 3},        {kKeyS, "s", 8},        {kKeyC, "c", 1},
    {kKeyF11, "f11", 0.5},    {kKeyEsc, "esc", 0.05},
};

// Up, Left, Right, Down, Right, Left, Down, Up.
constexpr int kCheatKeys[] = {kKeyUp,    kKeyLeft, kKeyRight, kKeyDown,
                              kKeyRight, kKeyLeft, kKeyDown,  kKeyUp};

enum class Event {
  PressKey,
  ReleaseKey,
  ButtonDown,
  ButtonUp,
  MoveMouse,
  DragEnemyUnderReticle,
  FireAtEnemyInSights,
  DodgeThreat,
  LoseFocus,
  TypeCheatCode,
};

struct WeightedEvent {
  Event event;
  double weight;
};
// These add up to 87.8, so a random key press is about a third of the picks. The drag, fire, dodge
// and cheat events do nothing when their conditions fail, and the pick is still used up.
constexpr WeightedEvent kEvents[] = {
    {Event::PressKey, 30},
    {Event::ReleaseKey, 8},
    {Event::ButtonDown, 6},
    {Event::ButtonUp, 3},
    {Event::MoveMouse, 15},
    {Event::DragEnemyUnderReticle, 12},
    {Event::FireAtEnemyInSights, 10},
    {Event::DodgeThreat, 3},
    {Event::LoseFocus, 0.3},
    {Event::TypeCheatCode, 0.5},
};

bool windowClosed = false;
// Each launch the player first plays carelessly, never stepping aside on purpose, until it has
// died once; only then does it dodge threats and type the cheat code, whose mode makes it
// unkillable until the next launch.
bool diedThisLaunch = false;

// Called from within an input handler, so it only sets the flag; restarting here would replace the
// game state while that handler is still running.
void closeWindow() {
  windowClosed = true;
}

// Walks the table, taking each weight off the drawn point until the point falls inside one. With
// kKeys, a point of 20.5 passes space (20), leaves 0.5 and lands on down (1).
template <typename T, std::size_t N>
const T& pickWeighted(SoakRandom& random, const T (&items)[N]) {
  double total = 0;
  for (const T& item : items) total += item.weight;
  double at = uniform01(random) * total;
  for (const T& item : items) {
    if (at < item.weight) return item;
    at -= item.weight;
  }
  // Reached only if rounding in the sums and subtractions leaves the point just past the last
  // weight.
  return items[N - 1];
}

void logLine(std::vector<std::string>& log, const char* format, int a = 0, int b = 0) {
  char line[64];
  std::snprintf(line, sizeof line, format, a, b);
  log.emplace_back(line);
}

const char* keyName(int code) {
  for (const WeightedKey& key : kKeys) {
    if (key.code == code) return key.name;
  }
  return "?";
}

void pressKey(int code, std::vector<std::string>& log) {
  log.push_back(std::string("key ") + keyName(code));
  handleKeyDown(code);
}

void moveMouse(int x, int y, std::vector<std::string>& log) {
  logLine(log, "mousemove %d %d", x, y);
  handleMouseMove(x, y);
}

// Works back from the wanted view offset to the mouse travel, hence the division by sens and the
// refusal of zero. With the enemy's pan at 120, the offset at (20, 30) and sens 0.5, the mouse
// moves by (200, -60). The casts drop fractions, so the aim can fall slightly short.
void dragEnemyUnderReticle(std::vector<std::string>& log) {
  if (!onLevel() || !game.dragging || game.sens <= 0) return;
  const int dx = static_cast<int>((enemyPanToReticle() - game.viewOffset.x) / game.sens);
  const int dy = static_cast<int>(-game.viewOffset.y / game.sens);
  moveMouse(game.lastMouseX + dx, game.lastMouseY + dy, log);
}

void fireAtEnemyInSights(std::vector<std::string>& log) {
  const bool inSights = (game.st == Level1 && game.flashlight && stalkerInSights()) ||
                        (game.st == Level2 && game.aimBlend >= kAimedThreshold && gunmanInSights());
  if (inSights) pressKey(kKeySpace, log);
}

// On level 2 the gunman's aiming is not enough: the step waits until game.rt is below 0.4.
void dodgeThreat(std::vector<std::string>& log) {
  if (!diedThisLaunch) return;
  const bool threat = (game.st == Level1 && game.windupTimer > 0) ||
                      (game.st == Level2 && game.gunmanAiming && game.rt < 0.4);
  if (threat) pressKey(kKeyDown, log);
}

void typeCheatCode(std::vector<std::string>& log) {
  if (!diedThisLaunch) return;
  for (int code : kCheatKeys) {
    pressKey(code, log);
    // A key of the code can close the window like any other press; the rest is dropped so that no
    // key reaches the old game before the restart.
    if (windowClosed) return;
  }
}

// The button's name goes only into the log, since neither handler takes it. A release draws a
// position too, for its log line, so both cases use three draws.
void pressOrReleaseButton(SoakRandom& random, bool down, std::vector<std::string>& log) {
  const char* button = below(random, 2) == 0 ? "left" : "right";
  const int x = below(random, kCanvasWidth);
  const int y = below(random, kCanvasHeight);
  if (down) {
    log.push_back(std::string("mousedown ") + button + " " + std::to_string(x) + " " +
                  std::to_string(y));
    handleMouseButtonDown(x, y);
  } else {
    log.push_back(std::string("mouseup ") + button + " " + std::to_string(x) + " " +
                  std::to_string(y));
    handleMouseButtonUp();
  }
}

// Small moves from the last position mostly; sometimes a jump anywhere, even off the canvas.
void moveMouseRandomly(SoakRandom& random, std::vector<std::string>& log) {
  // One move in eight jumps, reaching up to 200 pixels past each edge; the others shift by at most
  // 40 pixels each way.
  if (below(random, 8) == 0) {
    moveMouse(between(random, -200, kCanvasWidth + 200), between(random, -200, kCanvasHeight + 200),
              log);
  } else {
    moveMouse(game.lastMouseX + between(random, -40, 40),
              game.lastMouseY + between(random, -40, 40), log);
  }
}

void playEvent(SoakRandom& random, Event event, std::vector<std::string>& log) {
  switch (event) {
    case Event::PressKey:
      pressKey(pickWeighted(random, kKeys).code, log);
      break;
    case Event::ReleaseKey: {
      // The key is picked without regard to what is held, so the game also gets releases with no
      // press before them.
      const WeightedKey& key = pickWeighted(random, kKeys);
      log.push_back(std::string("keyup ") + key.name);
      handleKeyUp(key.code);
      break;
    }
    case Event::ButtonDown:
    case Event::ButtonUp:
      pressOrReleaseButton(random, event == Event::ButtonDown, log);
      break;
    case Event::MoveMouse:
      moveMouseRandomly(random, log);
      break;
    case Event::DragEnemyUnderReticle:
      dragEnemyUnderReticle(log);
      break;
    case Event::FireAtEnemyInSights:
      fireAtEnemyInSights(log);
      break;
    case Event::DodgeThreat:
      dodgeThreat(log);
      break;
    case Event::LoseFocus:
      log.emplace_back("focuslost");
      handleFocusLost();
      break;
    case Event::TypeCheatCode:
      typeCheatCode(log);
      break;
  }
}

// A new launch: the state at its start-up values and the save loaded again.
void restartGame(std::vector<std::string>& log) {
  log.emplace_back("# the window closed: saved; the game starts again");
  // Saving has to come first: initGameState puts the state back to its start-up values, and
  // loadProgress then reads what was just saved.
  saveProgress();
  initGameState();
  loadProgress();
  windowClosed = false;
  diedThisLaunch = false;
}

}  // namespace

void startSoakPlayer() {
  setShellActions({toggleWindowlessFullscreen, closeWindow});
}

void playRandomInput(SoakRandom& random, std::vector<std::string>& log) {
  // Checked before any event, because input may leave the Dead screen; the flag then lasts until
  // the next restart.
  if (game.st == Dead) diedThisLaunch = true;
  // Gives 0 to 3, so some frames run with no input at all.
  const int events = below(random, 4);
  for (int i = 0; i < events; ++i) {
    playEvent(random, pickWeighted(random, kEvents).event, log);
    if (windowClosed) {
      restartGame(log);
      // The remaining events are dropped, so the new launch runs a frame before it gets input.
      return;
    }
  }
}

// Of 20 equal chances one gives 0, one gives 1/60 and 18 give a length spread evenly below 0.1,
// for an average of about 0.046 s.
double chooseFrameTime(SoakRandom& random) {
  switch (below(random, 20)) {
    case 0:
      return 0;
    case 1:
      return 1.0 / 60;
    default:
      return uniform01(random) * kLongestFrame;
  }
}
