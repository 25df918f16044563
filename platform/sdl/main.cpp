// Process entry: the command line, start-up in its fixed order, the paced frame loop, and the
// orderly end.
#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/frame.h"
#include "app/gamepad.h"
#include "app/input.h"
#include "app/message_word.h"
#include "app/out_of_memory.h"
#include "app/platform.h"
#include "app/present.h"
#include "app/recording.h"
#include "app/save.h"
#include "app/save_folder.h"
#include "app/sound.h"
#include "app/version.h"
#include "game/game.h"
#include "game/texts.h"
#include "platform/os/file_calls.h"
#include "platform/sdl/console.h"
#include "platform/sdl/events.h"
#include "platform/sdl/pads.h"
#include "platform/sdl/save_thread.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sound_device.h"
#include "platform/sdl/watch.h"
#include "platform/sdl/window.h"
#include "raster/canvas.h"
#include "render/render_frame.h"
#include "render/sprites.h"

namespace {

constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitFrameDiffers = 3;
constexpr int kExitReplayStopped = 4;

constexpr const char* kUsage = R"(usage: qor [--lang zh|en] [--record FILE | --play FILE]
       qor --help | --version

  --lang zh|en    plays in Chinese (zh, the default) or English (en), and keeps the choice;
                  L switches between them on the title and settings screens (Y on a gamepad)
  --record FILE   plays as usual and writes the session to FILE; qor --play FILE watches it
                  again (so does qor-headless FILE, the headless driver built from the game's
                  source, without a window). FILE must not be the save file
  --play FILE     replays a recording in the window at the pace it was recorded, then hands
                  the game over; nothing is saved (your save file is left alone). Space
                  pauses, . and , step a frame, [ and ] change the speed, Left and Right
                  seek 5 s, Home and End go to the ends, 0-9 to a tenth of the recording
  --help          prints this text
  --version       prints the game's version

exit codes: 0 done; 1 the game could not start, or FILE could not be read or written, or it
ran out of memory (it saves first); 2 a mistake in the options; 3 with --play, the last frame
differs from the recorded one; 4 with --play, the window was closed before the recording's end
)";

struct Options {
  std::string recordPath;
  std::string playPath;
  bool languageChosen = false;
  Language language = kDefaultLanguage;
  bool help = false;
  bool version = false;
};

// One option and its value, if it takes one; on a mistake, says what was wrong on standard
// error.
bool readOption(const char* name, const char* value, Options& options) {
  if (std::strcmp(name, "--lang") == 0) {
    if (options.languageChosen || !languageFromWord(value, options.language)) {
      std::fprintf(stderr, "qor: --lang takes zh or en, once\n");
      return false;
    }
    options.languageChosen = true;
    return true;
  }
  if (!options.recordPath.empty() || !options.playPath.empty()) {
    std::fprintf(stderr, "qor: --record and --play take one FILE, and only one of them\n");
    return false;
  }
  if (value[0] == '\0') {
    std::fprintf(stderr, "qor: %s takes a FILE name, not an empty one\n", name);
    return false;
  }
  (std::strcmp(name, "--record") == 0 ? options.recordPath : options.playPath) = value;
  return true;
}

// Reads the command line; on a mistake, says what was wrong on standard error.
bool readOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const char* name = argv[i];
    const bool takesValue = std::strcmp(name, "--record") == 0 ||
                            std::strcmp(name, "--play") == 0 || std::strcmp(name, "--lang") == 0;
    const bool standsAlone =
        std::strcmp(name, "--help") == 0 || std::strcmp(name, "--version") == 0;
    if (!takesValue && !standsAlone) {
      std::fprintf(stderr, "qor: unknown option '%s'\n", wordForMessage(name).c_str());
      return false;
    }
    if (standsAlone) {
      if (argc != 2) {
        std::fprintf(stderr, "qor: %s takes no argument\n", name);
        return false;
      }
      options.help = std::strcmp(name, "--help") == 0;
      options.version = std::strcmp(name, "--version") == 0;
      return true;
    }
    if (i + 1 == argc) {
      std::fprintf(stderr, "qor: %s takes one %s\n", name,
                   std::strcmp(name, "--lang") == 0 ? "LANGUAGE" : "FILE");
      return false;
    }
    if (!readOption(name, argv[i + 1], options)) return false;
    ++i;
  }
  return true;
}

// Milliseconds of the system's monotonic clock, which on the desktops we run on counts from the
// machine's start. SDL's own tick count starts at zero with SDL, so it would seed every run
// alike.
uint64_t systemMilliseconds() {
  const uint64_t perMillisecond = SDL_GetPerformanceFrequency() / 1000;
  return SDL_GetPerformanceCounter() / (perMillisecond ? perMillisecond : 1);
}

void chooseFolderForSaves() {
  char* basePath = SDL_GetBasePath();
  const std::string executableFolder = basePath ? basePath : "";
  SDL_free(basePath);
#if defined(_WIN32)
  // On Windows the save always lies beside qor.exe, which a player unpacks wherever they like;
  // the player's data folder is where an installed copy on Linux keeps it.
  setSaveFolder(executableFolder);
#else
  const SaveFolderChoice choice =
      chooseSaveFolder(executableFolder, folderIsWritable(executableFolder),
                       std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  setSaveFolder(choice.folder, choice.playersOwn);
#endif
}

void runAndPresentFrame(Canvas& canvas, double elapsedSeconds) {
  turnWithPadStick(elapsedSeconds);
  presentCanvas(canvas, feedFrame(canvas, elapsedSeconds).shake);
}

// Waits until the frame is due, but wakes for an event: a key is handled, and its sound on its
// way to the audio thread, the moment it arrives, not at the frame's start up to 16.7 ms later.
// SDL waits in whole milliseconds, which would put frames 17 ms apart, so it waits for all but
// the last one, and the loop sleeps that to the clock's own precision. True when `event` holds
// an event to handle.
bool waitUntilFrameDue(uint64_t now, uint64_t last, uint64_t ticksPerSecond, SDL_Event& event) {
  const uint64_t ticks = ticksUntilFrameDue(now, last, ticksPerSecond);
  const uint64_t wholeMilliseconds = ticks * 1000 / ticksPerSecond;
  if (wholeMilliseconds >= 2) {
    return SDL_WaitEventTimeout(&event, static_cast<int>(wholeMilliseconds - 1)) == 1;
  }
  const double seconds = static_cast<double>(ticks) / static_cast<double>(ticksPerSecond);
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  return false;
}

// Handles every waiting event, then waits until 1/60 s has passed since the previous frame's
// start, handling each event that comes meanwhile, then updates and draws one frame; while the
// window is minimised or hidden it only waits for events.
void runFrameLoop(Canvas& canvas) {
  const uint64_t ticksPerSecond = SDL_GetPerformanceFrequency();
  uint64_t last = SDL_GetPerformanceCounter();
  SDL_Event event;
  while (!gameWindowDestroyed()) {
    const bool eventWaiting = SDL_PollEvent(&event) == 1;
    const uint64_t now = SDL_GetPerformanceCounter();
    switch (nextLoopStep(eventWaiting, gameWindowShown(), now, last, ticksPerSecond)) {
      case LoopStep::HandleEvent:
        handleWindowEvent(event);
        passInputCues();
        break;
      case LoopStep::WaitForEvent:
        if (SDL_WaitEvent(&event) == 1) handleWindowEvent(event);
        passInputCues();
        break;
      case LoopStep::Pause:
        if (waitUntilFrameDue(now, last, ticksPerSecond, event)) {
          handleWindowEvent(event);
          passInputCues();
        }
        break;
      case LoopStep::RunFrame:
        runAndPresentFrame(canvas, static_cast<double>(now - last) / ticksPerSecond);
        last = now;  // read before the update, so drawing time counts toward the next interval
        break;
    }
  }
}

// X11's input methods read a compose table of half a megabyte when SDL starts, for text input
// the game never takes. An empty one costs nothing; a player's own choice stands.
void skipTheComposeTable() {
  SDL_setenv("XCOMPOSEFILE", "", 0);
}

// The first picture, made on a second thread while SDL opens the display and the window: the
// canvas, the text face and the title drawn over the record as the start-up left it, the save
// loaded. The title shows none of the pictures, so they are decoded once the title is shown. Until
// the join the game record is only read, on both threads.
struct Preparation {
  Canvas canvas;
  std::thread worker;
};

// Drawn without a frame's update, as the driver draws a script's picture before its first frame,
// so a recording that ends before its first frame checks the picture the driver draws too.
void startPreparing(Preparation& preparation) {
  preparation.worker = std::thread([&preparation] {
    preparation.canvas = makeCanvas(kCanvasWidth, kCanvasHeight);
    renderFrame(preparation.canvas);
  });
}

// A closed terminal ends the game as SIGTERM does, which SDL turns into the close box: the
// progress is saved and a recording completed.
void endOnHangUpAsOnTerminate() {
#if defined(SIGHUP)
  std::signal(SIGHUP, [](int) { std::raise(SIGTERM); });
#endif
}

// Prints the text and says whether it reached standard output (a full disk, a closed pipe).
bool printed(const std::string& text) {
  const bool written = std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
  if (!written) std::fprintf(stderr, "qor: cannot write to standard output\n");
  return written;
}

int exitCodeOfWatch(Watched watched) {
  switch (watched) {
    case Watched::Same:
      return kExitDone;
    case Watched::Differs:
      return kExitFrameDiffers;
    case Watched::Stopped:
      std::fprintf(stderr, "qor: the replay was stopped before the recording's end\n");
      return kExitReplayStopped;
  }
  return kExitFailed;
}

// The session after start-up: the recording watched first when there is one, then play. A
// replay plays someone else's progress, so from its start nothing is saved.
// The recording's commands go to the replay, not copied: a long one holds many.
int playSession(const Options& options, CheckedRecording&& recording, Canvas& canvas) {
  int code = kExitDone;
  if (!options.playPath.empty()) {
    keepNoSave();
    code = exitCodeOfWatch(watchRecording(std::move(recording), canvas));
  }
  runFrameLoop(canvas);
  finishScreenshots();
  if (!finishRecording(canvas)) {
    std::fprintf(stderr, "qor: the recording %s is incomplete\n", options.recordPath.c_str());
    code = kExitFailed;
  }
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  endInOrderWhenMemoryRunsOut();
  joinParentConsole();
  Options options;
  if (!readOptions(argc, argv, options)) {
    std::fputs(kUsage, stderr);
    return kExitUsage;
  }
  if (options.help) return printed(kUsage) ? kExitDone : kExitFailed;
  if (options.version) {
    return printed("qor " + std::string(kGameVersion) + "\n") ? kExitDone : kExitFailed;
  }
  // The files named on the command line are refused before the window opens.
  CheckedRecording recording;
  std::string problem;
  if (!options.playPath.empty() && !loadRecordingFile(options.playPath, recording, problem)) {
    std::fprintf(stderr, "qor: %s\n", problem.c_str());
    return kExitFailed;
  }
  if (recording.cutLine) {
    std::fprintf(stderr, "qor: %s: line %d is cut short and left out\n", options.playPath.c_str(),
                 recording.cutLine);
  }
  if (!options.playPath.empty()) {
    const std::string note = otherVersionNote(recording);
    if (!note.empty()) std::fprintf(stderr, "qor: %s\n", note.c_str());
  }
  chooseFolderForSaves();
  if (!options.recordPath.empty() && !openRecording(options.recordPath, problem)) {
    std::fprintf(stderr, "qor: %s\n", problem.c_str());
    return kExitFailed;
  }
  const uint32_t seed = static_cast<uint32_t>(systemMilliseconds());
  seedRandom(seed);
  // The first picture shows the save's sensitivity and knock-downs, in the language asked for or
  // else the saved one.
  startGame();
  if (options.languageChosen) language = options.language;
  skipTheComposeTable();  // before the second thread starts: it reads the environment too
  Preparation preparation;
  startPreparing(preparation);
  measureWindowsInPoints();
  const bool windowMade = SDL_Init(SDL_INIT_VIDEO) == 0 && createGameWindow();
  preparation.worker.join();
  if (!windowMade) {
    std::fprintf(stderr, "%s\n", SDL_GetError());
    return kExitFailed;
  }
  endOnHangUpAsOnTerminate();
  if (!startGamepads()) std::fprintf(stderr, "qor: no game controllers: %s\n", SDL_GetError());
  Canvas& canvas = preparation.canvas;
  setShellActions(ShellActions{toggleFullscreen, destroyGameWindow});
  showGameWindow();
  presentCanvas(canvas, CanvasOffset{});
  // Decoded while the rest starts; joined before any frame that may draw them, or on the way out.
  std::jthread decodingPictures(decodeAllSprites);
  setUpScreenshots(canvas, std::filesystem::path(savePath()).parent_path().string());
  writeRecordingStart(seed);
  startSavingThread();
  // No SDL_Quit: the display mode was never changed, so there is nothing to restore, and the
  // system reclaims the rest when the process ends.
  openSoundDevice();
  decodingPictures.join();
  const int code = playSession(options, std::move(recording), canvas);
  closeSoundDevice();
  finishSaving();
  return code;
}
