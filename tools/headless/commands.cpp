// Carrying out the driver's commands on the game, as the window would.
#include "tools/headless/commands.h"

#include <cstdint>
#include <cstdio>

#include "app/frame.h"
#include "app/input.h"
#include "app/platform.h"
#include "app/present.h"
#include "app/save.h"
#include "app/script_input.h"
#include "game/game.h"
#include "raster/png.h"
#include "render/render_frame.h"
#include "render/sprites.h"
#include "tools/headless/dump.h"

namespace {

constexpr uint32_t kStartSeed = 1;

Canvas canvas;
bool frameDrawn = false;
bool quitAsked = false;

void askToQuit() {
  quitAsked = true;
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

}  // namespace

void startDriver() {
  seedRandom(kStartSeed);
  canvas = makeCanvas(kCanvasWidth, kCanvasHeight);
  decodeAllSprites();
  setShellActions({toggleWindowlessFullscreen, askToQuit});
  // A replayed recording must never touch the player's save: only savedir names one.
  keepNoSave();
  startGame();
}

const Canvas& driverCanvas() {
  return canvas;
}

// The game's Esc asks to quit and so ends the script, as quitting would.
Outcome runCommand(const Command& command) {
  if (applyGameInput(command)) return quitAsked ? quit() : Outcome::Continue;
  switch (command.kind) {
    case CommandKind::SaveDir:
      setSaveFolder(command.path);
      startGame();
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
    default:
      break;
  }
  return Outcome::Continue;
}
