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

// One pass of the frame loop after the pacing wait, as the window runs it.
void runDriverFrame(double elapsedSeconds) {
  placeCanvasWindowless(runFrame(canvas, elapsedSeconds).shake);
  frameDrawn = true;
}

void drawFrameIfNone() {
  if (frameDrawn) return;
  renderFrame(canvas);
  frameDrawn = true;
}

void printCanvasHash() {
  drawFrameIfNone();
  std::printf("hash=%016llx\n", static_cast<unsigned long long>(hashPixels(canvas)));
}

Outcome expectCanvasHash(const Command& command) {
  drawFrameIfNone();
  const uint64_t hash = hashPixels(canvas);
  if (hash == command.hash) return Outcome::Continue;
  std::fprintf(stderr, "qor-headless: line %d: the frame's hash is %016llx, expected %016llx\n",
               command.line, static_cast<unsigned long long>(hash),
               static_cast<unsigned long long>(command.hash));
  return Outcome::FrameDiffers;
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
    case CommandKind::Reset:
      initGameState();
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
      for (uint32_t i = 0; i < command.frameCount; ++i) runDriverFrame(command.seconds);
      break;
    case CommandKind::Dump:
      dumpGameState(stdout);
      break;
    case CommandKind::Hash:
      printCanvasHash();
      break;
    case CommandKind::ExpectHash:
      return expectCanvasHash(command);
    case CommandKind::Png:
      return writeCanvas(command);
    case CommandKind::Quit:
      return quit();
  }
  return Outcome::Continue;
}
