// The browser's entry: start-up in the game's order, and the calls the page script makes for
// input, frames and the end. The script (platform/web/page.js) owns the page; this side owns the
// game.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/frame.h"
#include "app/gamepad.h"
#include "app/input.h"
#include "app/options_file.h"
#include "app/platform.h"
#include "app/present.h"
#include "app/recording.h"
#include "app/save.h"
#include "app/sound.h"
#include "app/version.h"
#include "game/fields.h"
#include "game/game.h"
#include "game/texts.h"
#include "platform/web/page.h"
#include "platform/web/page_keys.h"
#include "platform/web/page_pad.h"
#include "platform/web/page_sound.h"
#include "raster/canvas.h"
#include "render/sprites.h"

namespace {

// The save file lives in the page's memory; the script keeps a copy of it in the browser's
// storage and puts it back here before start-up.
constexpr const char* kSaveFolder = "/save";

struct Page {
  Canvas canvas;
  std::vector<uint32_t> rgba;  // the last frame as the browser's image data
  int width = kCanvasWidth;    // the page's size, in device pixels
  int height = kCanvasHeight;
  int placement[4] = {0, 0, kCanvasWidth, kCanvasHeight};  // x, y, width, height on the page
  double lastFrameStart = 0;
  bool paced = false;  // false until the first call after start-up or a pause gives a start
  bool quitRequested = false;
  CanvasOffset pointer = {0, 0};  // where the pointer was last seen, on the canvas
  int picturesDecoded = 0;        // how many pictures are decoded, in their ids' order
  bool pictureChanged = false;    // the last frame's picture differs from the one before it
};

Page page;

// The page shows the canvas scaled to fit whether or not it fills the screen; the game's record
// follows the fullscreen letterbox as the window does.
void placeOnPage(CanvasOffset shake) {
  placeCanvas(page.width, page.height, shake);
  const PixelRect fit = fitCanvas(page.width, page.height).rect;
  const int placement[4] = {fit.x + shake.x, fit.y + shake.y, fit.width, fit.height};
  std::copy(placement, placement + 4, page.placement);
}

// The title draws none of the pictures: the page starts without them and decodes one at a time
// in its idle moments once the title shows, each a short task of its own.
void decodeNextPicture() {
  decodePackedSprite(static_cast<SpriteId>(page.picturesDecoded));
  ++page.picturesDecoded;
}

// Runs one frame of the game and readies it for the page. A frame off the title that comes before
// the idle moments did first decodes what is left.
void runAndPlaceFrame(double elapsedSeconds) {
  while (game.st != Title && page.picturesDecoded < kSpriteCount) decodeNextPicture();
  turnWithPadStick(elapsedSeconds);
  placeOnPage(feedFrame(page.canvas, elapsedSeconds).shake);
  page.pictureChanged = copyCanvasAsRgba(page.canvas, page.rgba.data());
}

CanvasOffset pageToCanvas(int x, int y) {
  const Letterbox box = fitCanvas(page.width, page.height);
  return unscaleToCanvas(box.scale, box.rect.x, box.rect.y, x, y);
}

// Only the script may ask the browser for fullscreen, and only while it handles the key press
// that this runs inside; the record changes when the browser says it has changed.
void requestFullscreenToggle() {
  EM_ASM(Module.toggleFullscreen());
}

// Emscripten's memory file system keeps a file that a rename replaced findable by its name: once
// C deletes the save, the text it held before its last write would read again, and be copied to
// the browser's storage as the save. So the page writes each save where no file stands; nothing
// can come between the two steps on the page's one thread, and the storage copies the file only
// once the call into the game returns.
void writeSaveAfresh(const SaveLine& line) {
  std::remove(savePath().c_str());
  writeSaveLine(line);
}

void endGame() {
  saveProgress();
  page.quitRequested = true;
}

// The browser's performance.now, the clock of the page's input events, in whole microseconds.
uint64_t pageMicroseconds() {
  return static_cast<uint64_t>(emscripten_get_now() * 1000.0);
}

}  // namespace

// `--record PATH` (the page passes it for an address ending in ?record) writes the session into
// the page's memory as the window's --record does, for a test or a bug report to read back.
int main(int argc, char** argv) {
  const char* recordPath = argc == 3 && std::strcmp(argv[1], "--record") == 0 ? argv[2] : nullptr;
  const uint32_t seed = static_cast<uint32_t>(static_cast<uint64_t>(emscripten_date_now()));
  seedRandom(seed);
  page.canvas = makeCanvas(kCanvasWidth, kCanvasHeight);
  page.rgba.resize(page.canvas.pixels.size());
  startPageSound(pageMicroseconds);
  setShellActions(ShellActions{requestFullscreenToggle, endGame});
  // The first picture is a frame of no time over the record as it is before the reset: all zero,
  // which is the title screen; it moves no clock and the title draws no random numbers.
  runAndPlaceFrame(0);
  setSaveFolder(kSaveFolder);
  setSaveWriter(SaveWriter{writeSaveAfresh, nullptr});
  std::string problem;
  const bool recording = recordPath && openRecording(recordPath, problem);
  if (recordPath && !recording) std::fprintf(stderr, "qor: %s\n", problem.c_str());
  startGame();
  if (recording) writeRecordingStart(seed);
  return 0;
}

extern "C" {

// Each input's cues (a shot, say) go to the sound as the input is handled, stamped with its time.
EMSCRIPTEN_KEEPALIVE void qorKeyDown(int code) {
  feedKeyDown(code);
  passInputCues();
}

EMSCRIPTEN_KEEPALIVE void qorKeyUp(int code) {
  feedKeyUp(code);
  passInputCues();
}

// Pointer positions are in device pixels. The page passes on its aim button only, the right one;
// a release is placed where the pointer was last seen.
EMSCRIPTEN_KEEPALIVE void qorPointerDown(int x, int y) {
  page.pointer = pageToCanvas(x, y);
  feedMouseButtonDown(MouseButton::Right, page.pointer.x, page.pointer.y);
  passInputCues();
}

EMSCRIPTEN_KEEPALIVE void qorPointerUp() {
  feedMouseButtonUp(MouseButton::Right, page.pointer.x, page.pointer.y);
  passInputCues();
}

EMSCRIPTEN_KEEPALIVE void qorPointerMove(int x, int y) {
  page.pointer = pageToCanvas(x, y);
  feedMouseMove(page.pointer.x, page.pointer.y);
}

// The page lost the focus or was hidden. A hidden page gets no frames, so the game stands still
// until it is shown again, and then starts from a fresh frame interval.
EMSCRIPTEN_KEEPALIVE void qorFocusLost() {
  feedFocusLost();
  page.paced = false;
}

// The page came back from fullscreen to its earlier size, which is what the record keeps.
EMSCRIPTEN_KEEPALIVE void qorFullscreenChanged(int fullscreen, int earlierWidth,
                                               int earlierHeight) {
  if (fullscreen) {
    markFullscreenEntered(WindowRect{0, 0, earlierWidth, earlierHeight});
  } else {
    markFullscreenLeft();
  }
}

// The page's size in device pixels; the placement and the pointer's positions are in them too.
EMSCRIPTEN_KEEPALIVE void qorPageResized(int width, int height) {
  page.width = width;
  page.height = height;
  placeOnPage(CanvasOffset{0, 0});
}

// Another tab changed the stored save, which the page has put in the save file: this tab takes
// its knock-downs, sensitivity, sound switch and options as they are now.
EMSCRIPTEN_KEEPALIVE void qorSaveChangedElsewhere() {
  loadProgress();
}

// The page is hidden or goes away (a reload, a closed tab): the save the quit makes, so settings
// made since C deleted the save are written again.
EMSCRIPTEN_KEEPALIVE void qorSave() {
  saveProgress();
}

// Called at every display refresh with the browser's clock: 0 when no frame ran, 1 when one ran
// and left the picture as it was, 2 when it drew a new picture for the page to show.
EMSCRIPTEN_KEEPALIVE int qorAnimationFrame(double nowMilliseconds) {
  if (page.quitRequested) return 0;
  if (!page.paced) {
    page.paced = true;
    page.lastFrameStart = nowMilliseconds;
    return 0;
  }
  if (!pageFrameIsDue(nowMilliseconds, page.lastFrameStart)) return 0;
  runAndPlaceFrame((nowMilliseconds - page.lastFrameStart) / 1000.0);
  page.lastFrameStart = nowMilliseconds;
  return page.pictureChanged ? 2 : 1;
}

// Called by the page in an idle moment: 1 while pictures are left to decode after this one.
EMSCRIPTEN_KEEPALIVE int qorDecodeNextPicture() {
  if (page.picturesDecoded < kSpriteCount) decodeNextPicture();
  return page.picturesDecoded < kSpriteCount ? 1 : 0;
}

// Where the page writes a pad's reading before it calls qorReadPad.
EMSCRIPTEN_KEEPALIVE StandardPadReading* qorPadReading() {
  static StandardPadReading reading;
  return &reading;
}

EMSCRIPTEN_KEEPALIVE void qorReadPad(int index) {
  readStandardPad(index, *qorPadReading());
  passInputCues();
}

EMSCRIPTEN_KEEPALIVE void qorPadUnplugged(int index) {
  forgetStandardPad(index);
}

EMSCRIPTEN_KEEPALIVE int qorSoundRate() {
  return kSampleRate;
}

// The next `frames` frames of the page's own mix: as many left samples, then as many right ones.
EMSCRIPTEN_KEEPALIVE const float* qorMixSound(int frames) {
  return mixPageSound(frames);
}

// 1 once the sound worklet mixes, 0 should it fail: where the cues go from then on.
EMSCRIPTEN_KEEPALIVE void qorSoundInWorklet(int inWorklet) {
  mixPageSoundInWorklet(inWorklet != 0);
}

// The cues waiting for the worklet, as platform/web/worklet_cues.h lays them out, taken.
EMSCRIPTEN_KEEPALIVE const double* qorTakeWorkletCues() {
  return takeWorkletCues();
}

// The canvas's size, where the save file lives in the page's memory and the keys the game reads:
// the page asks rather than keeping copies of its own.
EMSCRIPTEN_KEEPALIVE int qorCanvasWidth() {
  return kCanvasWidth;
}

EMSCRIPTEN_KEEPALIVE int qorCanvasHeight() {
  return kCanvasHeight;
}

EMSCRIPTEN_KEEPALIVE const char* qorSavePath() {
  static const std::string path = savePathIn(kSaveFolder);
  return path.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* qorOptionsPath() {
  static const std::string path = optionsPathIn(kSaveFolder);
  return path.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* qorPageKeys() {
  static const std::string list = pageKeyList();
  return list.c_str();
}

EMSCRIPTEN_KEEPALIVE const uint32_t* qorCanvasRgba() {
  return page.rgba.data();
}

// x, y, width, height of the canvas on the page, in device pixels.
EMSCRIPTEN_KEEPALIVE const int* qorPlacement() {
  return page.placement;
}

// A field of the record as the headless driver prints it, by name ("st", "viewOffset.x" ...), or
// "" for no such field: a read-only look at the game for the page's tests and for bug reports.
EMSCRIPTEN_KEEPALIVE const char* qorField(const char* name) {
  static std::string text;
  const GameField* field = findGameField(name);
  text = field ? formatFieldValue(game, *field) : "";
  return text.c_str();
}

// The game's version, which the page shows in a line of its own outside the canvas.
EMSCRIPTEN_KEEPALIVE const char* qorVersion() {
  static const std::string version(kGameVersion);
  return version.c_str();
}

// The screen the game shows, by the name the driver's `set st` takes: the page's touch controls
// follow it.
EMSCRIPTEN_KEEPALIVE const char* qorScreenName() {
  return screenName(game.st);
}

// The page words what it shows outside the canvas in the game's language.
EMSCRIPTEN_KEEPALIVE int qorInEnglish() {
  return language == Language::English ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int qorQuitRequested() {
  return page.quitRequested ? 1 : 0;
}

}  // extern "C"
