// qor-soak: plays the game with random but legal input and checks the state after every frame.
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/frame.h"
#include "app/present.h"
#include "app/save.h"
#include "game/fields.h"
#include "game/game.h"
#include "raster/canvas.h"
#include "render/sprites.h"
#include "tools/soak/invariants.h"
#include "tools/soak/player.h"

namespace {

// Runs the game's own frame step in a loop with no window and stops at the first frame whose state
// breaks a rule. Each pass lets the random player act on the global game state, draws a frame
// length, advances and draws that frame, then checks the state. A tally gathers frames, time and
// screen entries along the way, and both the failure report and the closing summary read from it.
// Setup order matters: the save folder has to point at scratch before any progress is loaded.
constexpr const char* kUsage = R"(usage: qor-soak [--seconds N] [--seed S]

Plays the game without a window for N seconds of game time (default 60) with random but legal
input chosen by its own generator from seed S (default 1; the game's random source is seeded
with the seed's low 32 bits). Every frame is drawn, and after every frame the state is checked:
every field within the range the game keeps it in (timers never below 0; ammo, hearts, aim, view
offset, cover, screen and flags in range), no NaN, the banner terminated. The save file goes to a scratch folder. At the end it prints the time
spent on each screen and a fingerprint of the final state and frame, which is the same in every
build for the same seed and length.

Exit codes: 0 when every frame kept the state sound and every screen was entered; 1 at the first
broken rule, with the seed, the step and that step's input on standard error, or at the end when
a screen was never entered (a run too short to test it); 2 for a wrong command line.
)";

struct Options {
  double seconds = 60;
  uint64_t seed = 1;
};

// Reads the arguments as name and value pairs, so a name without a value fails, and a repeated
// option keeps its last value. On false the options may be half filled in; main then prints the
// usage and uses none of them.
bool parseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; i += 2) {
    if (i + 1 >= argc) return false;
    const std::string_view name = argv[i];
    const std::string_view value = argv[i + 1];
    if (name == "--seconds") {
      // Written as !(x > 0) rather than x <= 0 because a NaN fails every comparison and would slip
      // past the second form.
      if (!parseExactNumber(value, options.seconds) || !(options.seconds > 0)) return false;
    } else if (name == "--seed") {
      if (!parseExactNumber(value, options.seed)) return false;
    } else {
      return false;
    }
  }
  return true;
}

// An empty path means failure. mkdtemp overwrites the six X's in place, so the pattern has to be a
// writable string that outlives the call.
std::filesystem::path makeScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "qor_soak_XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

struct Tally {
  uint64_t frames = 0;
  double gameSeconds = 0;
  // Both arrays are indexed directly by the ScreenState value, hence the + 1 to make room for
  // kLastScreen itself.
  double secondsOnScreen[kLastScreen + 1] = {};
  uint64_t entries[kLastScreen + 1] = {};  // times a screen was entered, by key or by the rules
};

// A screen passed through by the input and the one the frame ends on.
void countEntries(Tally& tally, ScreenState before, ScreenState afterInput) {
  // Input that goes from Title to Level1, followed by a frame that ends on Dead, counts one entry
  // for each of the two. The range tests guard the array index: this runs before checkInvariants,
  // so a bad screen value has not been caught yet.
  if (afterInput != before && afterInput >= Title && afterInput <= kLastScreen) {
    ++tally.entries[afterInput];
  }
  if (game.st != afterInput && game.st >= Title && game.st <= kLastScreen) ++tally.entries[game.st];
}

// The frame is tallied before it is checked, so the step number counts the broken frame itself and
// the first frame is step 1.
void reportBroken(const Options& options, const Tally& tally, const std::string& broken,
                  const std::vector<std::string>& input) {
  std::fprintf(stderr,
               "qor-soak: step %" PRIu64
               " (game time %.3f s): %s\n"
               "reproduce with: qor-soak --seed %" PRIu64
               " --seconds %g\n"
               "input of that step:\n",
               tally.frames, tally.gameSeconds, broken.c_str(), options.seed, options.seconds);
  for (const std::string& line : input) std::fprintf(stderr, "  %s\n", line.c_str());
}

// FNV-1a over every field as text and the last frame's colours: equal in every build for a seed.
uint64_t fingerprint(const Canvas& canvas) {
  uint64_t hash = kFnvOffsetBasis;
  for (const GameField& field : gameFields()) {
    // The name and the newline mark off each value, so the same digits split differently between
    // two fields give different input to the hash.
    for (const char c : std::string(field.name) + "=" + formatFieldValue(game, field) + "\n") {
      hash = fnvMix(hash, static_cast<unsigned char>(c));
    }
  }
  return hashPixels(canvas, hash);
}

// A screen the run never entered was never tested: the run fails, naming it. The player does not
// open the options screen (whose keys change the player's options, not the game's state); its
// own tests drive it.
bool enteredEveryScreen(const Options& options, const Tally& tally) {
  bool every = true;
  // Stops at Ending, while reportDone goes on to kLastScreen. A miss does not end the loop, so
  // each missing screen gets its own line.
  for (int screen = Title; screen <= Ending; ++screen) {
    if (tally.entries[screen] > 0) continue;
    std::fprintf(stderr, "qor-soak: seed %" PRIu64 ", %g s: the %s screen was never entered\n",
                 options.seed, options.seconds, screenName(static_cast<ScreenState>(screen)));
    every = false;
  }
  return every;
}

// The wall time and frame rate on the first line vary with the machine; the screen times and
// entries come from the tally, which counts game time.
void reportDone(const Tally& tally, double wallSeconds, const Canvas& canvas) {
  std::printf("qor-soak: %" PRIu64 " frames, %.1f s of game time in %.1f s: %.0f frames/s\n",
              tally.frames, tally.gameSeconds, wallSeconds, tally.frames / wallSeconds);
  for (int screen = Title; screen <= kLastScreen; ++screen) {
    std::printf("  %-12s %8.1f s, entered %" PRIu64 " times\n",
                screenName(static_cast<ScreenState>(screen)), tally.secondsOnScreen[screen],
                tally.entries[screen]);
  }
  std::printf("fingerprint=%016" PRIx64 "\n", fingerprint(canvas));
}

int soak(const Options& options) {
  const std::filesystem::path scratch = makeScratchFolder();
  if (scratch.empty()) {
    std::fputs("qor-soak: cannot make a scratch folder\n", stderr);
    return 1;
  }
  // The game gets only the low 32 bits, while the player below gets all 64. Seeds 1 and 4294967297
  // (2^32 + 1) therefore seed the game alike but start the player from different states.
  seedRandom(static_cast<uint32_t>(options.seed));
  Canvas canvas = makeCanvas(kCanvasWidth, kCanvasHeight);
  decodeAllSprites();
  startSoakPlayer();
  setSaveFolder(scratch.string());
  initGameState();
  loadProgress();

  SoakRandom random{options.seed};
  Tally tally;
  ++tally.entries[game.st];  // the game opens on it
  std::vector<std::string> input;
  std::string broken;
  const auto start = std::chrono::steady_clock::now();
  int code = 0;
  while (tally.gameSeconds < options.seconds) {
    input.clear();
    const ScreenState before = game.st;
    playRandomInput(random, input);
    const double elapsed = chooseFrameTime(random);
    // The logged length is rounded to six decimals, so 1/60 shows as 0.016667, while runFrame gets
    // the full value.
    input.push_back("frame " + std::to_string(elapsed));
    // Taken between input and frame: it separates entries made by input from those made by the
    // frame, and the frame's time is charged to this screen even if the frame ends on another.
    const ScreenState screen = game.st;
    const FrameResult frame = runFrame(canvas, elapsed);
    placeCanvasWindowless(frame.shake);
    countEntries(tally, before, screen);
    ++tally.frames;
    tally.gameSeconds += frame.dt;
    if (screen >= Title && screen <= kLastScreen) tally.secondsOnScreen[screen] += frame.dt;
    if (!checkInvariants(game, broken)) {
      reportBroken(options, tally, broken, input);
      code = 1;
      // Leaves the loop instead of returning, so the scratch folder is still removed after a
      // failure.
      break;
    }
  }
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
  if (code == 0) {
    // The summary comes before the screen check, so a run that fails only for a missed screen
    // still prints its times and fingerprint.
    reportDone(tally, wall.count(), canvas);
    if (!enteredEveryScreen(options, tally)) code = 1;
  }
  std::error_code ignored;
  // The error_code overload reports a failed removal without throwing, and the exit code stays
  // that of the run.
  std::filesystem::remove_all(scratch, ignored);
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  // Help is recognised only as the sole argument; next to others it is an unknown or unpaired name
  // and ends with exit code 2.
  if (argc == 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  Options options;
  if (!parseOptions(argc, argv, options)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  return soak(options);
}
