// Carrying out the driver's commands on the game, as the window would.
#include "tools/headless/commands.h"

#include <cstdint>
#include <cstdio>

#include "game/game.h"
#include "raster/png.h"
#include "render/render_frame.h"
#include "render/sprites.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/present.h"
#include "shell/save.h"
#include "tools/headless/dump.h"

namespace {

// There is no window: the canvas is placed on a pretend screen of its own size, so the scale stays
// 1 and there is no letterbox.
constexpr int kPretendScreenWidth = kCanvasWidth;
constexpr int kPretendScreenHeight = kCanvasHeight;
constexpr uint32_t kStartSeed = 1;

Canvas canvas;
bool frameDrawn = false;
bool windowDestroyed = false;

void destroyWindow() {
  windowDestroyed = true;
}

// The start-up reset and the load of the save, as the game does once it has a window.
void resetAndLoad() {
  initGameState();
  loadProgress();
}

// One pass of the frame loop after the pacing wait, in the window's order.
void runFrame(double elapsedSeconds) {
  updateFrame(elapsedSeconds);
  renderFrame(canvas);
  placeCanvas(kPretendScreenWidth, kPretendScreenHeight, drawShakeOffset());
  frameDrawn = true;
}

void drawFrameIfNone() {
  if (frameDrawn) return;
  renderFrame(canvas);
  frameDrawn = true;
}

// The unused fourth byte of a pixel is left out, so only what is seen counts.
void printCanvasHash() {
  drawFrameIfNone();
  uint64_t hash = 0xcbf29ce484222325u;
  for (const Pixel pixel : canvas.pixels) {
    for (int shift = 0; shift < 24; shift += 8) {
      hash = (hash ^ ((pixel >> shift) & 0xFFu)) * 0x100000001b3u;
    }
  }
  std::printf("hash=%016llx\n", static_cast<unsigned long long>(hash));
}

Outcome writeCanvas(const Command& command) {
  drawFrameIfNone();
  if (writePng(canvas, command.path)) return Outcome::Continue;
  std::fprintf(stderr, "qor-headless: line %d: cannot write %s\n", command.line,
               command.path.c_str());
  return Outcome::Failed;
}

// Destroying the window saves, whatever asked for it.
Outcome quit() {
  saveProgress();
  return Outcome::Quit;
}

Outcome pressKey(int code) {
  handleKeyDown(code);
  return windowDestroyed ? quit() : Outcome::Continue;
}

}  // namespace

void startDriver() {
  seedRandom(kStartSeed);
  canvas = makeCanvas(kCanvasWidth, kCanvasHeight);
  decodeAllSprites();
  setShellActions({toggleWindowlessFullscreen, destroyWindow});
  resetAndLoad();
}

Outcome runCommand(const Command& command) {
  switch (command.kind) {
    case CommandKind::Seed:
      seedRandom(command.seed);
      break;
    case CommandKind::SaveDir:
      setSaveFolder(command.path);
      resetAndLoad();
      break;
    case CommandKind::Set:
      storeFieldValue(game, *command.field, command.value);
      break;
    case CommandKind::Key:
      return pressKey(command.key);
    case CommandKind::KeyUp:
      handleKeyUp(command.key);
      break;
    case CommandKind::MouseDown:
      handleMouseButtonDown(command.x, command.y);
      break;
    case CommandKind::MouseUp:
      handleMouseButtonUp();
      break;
    case CommandKind::MouseMove:
      handleMouseMove(command.x, command.y);
      break;
    case CommandKind::FocusLost:
      handleFocusLost();
      break;
    case CommandKind::Frames:
      for (uint32_t i = 0; i < command.frameCount; ++i) runFrame(command.seconds);
      break;
    case CommandKind::Dump:
      dumpGameState(stdout);
      break;
    case CommandKind::Hash:
      printCanvasHash();
      break;
    case CommandKind::Png:
      return writeCanvas(command);
    case CommandKind::Quit:
      return quit();
  }
  return Outcome::Continue;
}
