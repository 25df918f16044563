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

#include "app/bindings.h"
#include "app/frame.h"
#include "app/gamepad.h"
#include "app/input.h"
#include "app/keys_menu.h"
#include "app/options_file.h"
#include "app/platform.h"
#include "app/present.h"
#include "app/recording.h"
#include "app/recording_text.h"
#include "app/save.h"
#include "app/sound.h"
#include "app/version.h"
#include "game/fields.h"
#include "game/game.h"
#include "game/texts.h"
#include "platform/web/page.h"
#include "platform/web/page_keys.h"
#include "platform/web/page_pad.h"
#include "platform/web/page_replay.h"
#include "platform/web/page_session.h"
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
  CanvasOffset pointer = {0, 0};     // where the pointer was last seen, on the canvas
  std::string sessionPath;           // the session's recording in the page's memory, or empty
  bool sessionComplete = false;      // it reached its bound and was completed there
  bool saveChangedInReplay = false;  // another tab stored a save while a replay played
  std::string replayText;            // a recording file as the page read it
  PageReplayStart replayStart;       // what the last file's check found
  int picturesDecoded = 0;           // how many pictures are decoded, in their ids' order
  bool pictureChanged = false;       // the last frame's picture differs from the one before it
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

// A frame off the title (or a recording's) may come before the idle moments decoded every picture:
// it first decodes what is left.
void decodeRemainingPictures() {
  while (page.picturesDecoded < kSpriteCount) decodeNextPicture();
}

// Runs one frame of the game and readies it for the page.
void runAndPlaceFrame(double elapsedSeconds) {
  page.sessionComplete = keepSessionBounded(page.canvas);
  if (game.st != Title) decodeRemainingPictures();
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

constexpr ShellActions kPlayersActions{requestFullscreenToggle, endGame};

// While a replay plays, the player's input is the watcher's keys, which steer it.
bool playersInput() {
  return !pageReplaying();
}

void showReplayPicture() {
  const Canvas& picture = pageReplayPicture();
  copyCanvasAsRgba(picture, page.rgba.data());
  placeOnPage(pageReplayShake());
}

// The browser's performance.now, the clock of the page's input events, in whole microseconds.
uint64_t pageMicroseconds() {
  return static_cast<uint64_t>(emscripten_get_now() * 1000.0);
}

}  // namespace

// `--record PATH` (the page always passes it) writes the session into the page's memory as the
// window's --record does, for the player to save as a file, a test or a bug report to read back.
int main(int argc, char** argv) {
  const char* recordPath = argc == 3 && std::strcmp(argv[1], "--record") == 0 ? argv[2] : nullptr;
  const uint32_t seed = static_cast<uint32_t>(static_cast<uint64_t>(emscripten_date_now()));
  seedRandom(seed);
  page.canvas = makeCanvas(kCanvasWidth, kCanvasHeight);
  page.rgba.resize(page.canvas.pixels.size());
  startPageSound(pageMicroseconds);
  setShellActions(kPlayersActions);
  // The first picture is a frame of no time over the record as it is before the reset: all zero,
  // which is the title screen; it moves no clock and the title draws no random numbers.
  runAndPlaceFrame(0);
  setSaveFolder(kSaveFolder);
  setSaveWriter(SaveWriter{writeSaveAfresh, nullptr});
  std::string problem;
  const bool recording = recordPath && openRecording(recordPath, problem);
  if (recordPath && !recording) std::fprintf(stderr, "qor: %s\n", problem.c_str());
  if (recording) page.sessionPath = recordPath;
  startGame();
  if (recording) writeRecordingStart(seed);
  return 0;
}

extern "C" {

// Each input's cues (a shot, say) go to the sound as the input is handled, stamped with its time.
// A key is the key's number, which goes through the player's bindings. While the options screen
// waits for a key to bind, a held key's repeats are not new keys.
EMSCRIPTEN_KEEPALIVE void qorKeyDown(int key, int repeat) {
  if (!playersInput()) return;
  if (repeat && waitingForKey()) return;
  feedPressedKey(key);
  passInputCues();
}

EMSCRIPTEN_KEEPALIVE void qorKeyUp(int key) {
  if (!playersInput()) return;
  feedReleasedKey(key);
  passInputCues();
}

// A touch button's key, by the default bindings, as the buttons are drawn for them.
EMSCRIPTEN_KEEPALIVE void qorTouchKeyDown(int key) {
  if (!playersInput()) return;
  if (const int gameKey = defaultGameKey(key)) feedKeyDown(gameKey);
  passInputCues();
}

EMSCRIPTEN_KEEPALIVE void qorTouchKeyUp(int key) {
  if (!playersInput()) return;
  if (const int gameKey = defaultGameKey(key)) feedKeyUp(gameKey);
  passInputCues();
}

// Whether a key means something to the game now, so the page keeps the browser's own keys
// (F5, Tab, Ctrl+R ...) for the browser unless the player bound them.
EMSCRIPTEN_KEEPALIVE int qorKeyTaken(int key) {
  return gameKeyForPress(key) != 0;
}

// Pointer positions are in device pixels. The page passes on its aim button only, the right one;
// a release is placed where the pointer was last seen.
EMSCRIPTEN_KEEPALIVE void qorPointerDown(int x, int y) {
  if (!playersInput()) return;
  page.pointer = pageToCanvas(x, y);
  feedMouseButtonDown(MouseButton::Right, page.pointer.x, page.pointer.y);
  passInputCues();
}

EMSCRIPTEN_KEEPALIVE void qorPointerUp() {
  if (!playersInput()) return;
  feedMouseButtonUp(MouseButton::Right, page.pointer.x, page.pointer.y);
  passInputCues();
}

EMSCRIPTEN_KEEPALIVE void qorPointerMove(int x, int y) {
  if (!playersInput()) return;
  page.pointer = pageToCanvas(x, y);
  feedMouseMove(page.pointer.x, page.pointer.y);
}

// The page lost the focus or was hidden. A hidden page gets no frames, so the game stands still
// until it is shown again, and then starts from a fresh frame interval.
EMSCRIPTEN_KEEPALIVE void qorFocusLost() {
  if (!playersInput()) return;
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
  if (pageReplaying()) {
    page.saveChangedInReplay = true;
    return;
  }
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
  if (page.quitRequested || pageReplaying()) return 0;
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
  if (!playersInput()) return;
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

// The largest recording file the page reads, in bytes: the page checks a file's size before it
// reads any of it.
EMSCRIPTEN_KEEPALIVE double qorLargestRecording() {
  return static_cast<double>(kLargestRecording);
}

// Where the page puts a recording file's bytes before qorStartReplay; null for a size the page
// must not read.
EMSCRIPTEN_KEEPALIVE char* qorReplayTextBuffer(double size) {
  if (!(size >= 0 && size <= static_cast<double>(kLargestRecording))) return nullptr;
  page.replayText.assign(static_cast<std::size_t>(size), '\0');
  return page.replayText.data();
}

// Checks the file the page put in the buffer and plays it: 0 when it plays, else the
// PageRefusal. Its words, the line refused and a cut line are read after it.
EMSCRIPTEN_KEEPALIVE int qorStartReplay(double nowMilliseconds) {
  decodeRemainingPictures();
  const bool started =
      startPageReplay(page.replayText, nowMilliseconds / 1000.0, kPlayersActions, page.replayStart);
  page.replayText = std::string();
  if (!started) return static_cast<int>(page.replayStart.refusal);
  showReplayPicture();
  return 0;
}

// What the last file's check found: 0 the refusal in English, 1 the note on another version.
EMSCRIPTEN_KEEPALIVE const char* qorReplayWords(int which) {
  return (which == 0 ? page.replayStart.problem : page.replayStart.versionNote).c_str();
}

EMSCRIPTEN_KEEPALIVE int qorReplayLine() {
  return page.replayStart.line;
}

EMSCRIPTEN_KEEPALIVE int qorReplayCutLine() {
  return page.replayStart.cutLine;
}

// Called at every display refresh while a replay plays: 0 nothing new, 1 a new picture to show,
// 2 the recording has ended its part (then the page leaves the replay).
EMSCRIPTEN_KEEPALIVE int qorReplayFrame(double nowMilliseconds) {
  const PageReplayPass pass = pageReplayPass(nowMilliseconds / 1000.0);
  if (pass == PageReplayPass::Show) showReplayPicture();
  return static_cast<int>(pass);
}

// A watcher's key by its place on the keyboard (KeyboardEvent.code): 1 when it steered the replay,
// and the picture shows what it did.
EMSCRIPTEN_KEEPALIVE int qorReplayKey(const char* code) {
  ReplayKeyPress press;
  if (!pageReplaying() || !replayKeyFromCode(code, press)) return 0;
  steerPageReplay(press);
  showReplayPicture();
  return 1;
}

// The frame, the frame count, paused, seeking, the speed, whether the recording's check was
// reached and whether it found the recorded frame.
EMSCRIPTEN_KEEPALIVE const double* qorReplayState() {
  static double state[7];
  const PageReplayState now = pageReplayState();
  const double values[7] = {
      double(now.frame), double(now.frameCount), double(now.paused), double(now.seeking),
      now.speed,         double(now.checked),    double(now.same)};
  std::copy(values, values + 7, state);
  return state;
}

// The hash of the replay's own frame, as the driver's hash prints it: for the page's tests.
EMSCRIPTEN_KEEPALIVE const char* qorReplayHash() {
  static char text[20];
  std::snprintf(text, sizeof text, "%016llx",
                static_cast<unsigned long long>(hashPixels(pageReplayCanvas())));
  return text;
}

// Esc, or the replay's end: the player's game comes back as it was, on a fresh frame interval,
// and takes up a save another tab stored meanwhile.
EMSCRIPTEN_KEEPALIVE void qorLeaveReplay() {
  if (!pageReplaying()) return;
  leavePageReplay();
  if (page.saveChangedInReplay) loadProgress();
  page.saveChangedInReplay = false;
  page.paced = false;
  copyCanvasAsRgba(page.canvas, page.rgba.data());
  placeOnPage(CanvasOffset{0, 0});
}

EMSCRIPTEN_KEEPALIVE int qorReplaying() {
  return pageReplaying() ? 1 : 0;
}

// The line that completes the session's recording as a file: the check of the frame on show; empty
// once the recording was completed at its bound (the file then ends with its own), or when
// there is none.
EMSCRIPTEN_KEEPALIVE const char* qorSessionCheck() {
  static std::string line;
  line = page.sessionPath.empty() || page.sessionComplete ? "" : frameCheckLine(page.canvas) + "\n";
  return line.c_str();
}

// 1 once the session's recording reached its bound: the file holds the session up to there.
EMSCRIPTEN_KEEPALIVE int qorSessionComplete() {
  return page.sessionComplete ? 1 : 0;
}

}  // extern "C"
