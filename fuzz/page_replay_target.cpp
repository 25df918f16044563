// Fuzz target: any bytes as a file dropped on the page to play: checked, and when it is taken,
// played a little, steered and left; the player's game comes back as it was, and a refused file
// leaves it alone.
#include <cstring>
#include <string_view>

#include "app/input.h"
#include "fuzz/targets.h"
#include "game/game.h"
#include "game/texts.h"
#include "platform/web/page_replay.h"
#include "render/sprites.h"

namespace {

constexpr int kPasses = 24;     // at most this many of the page's refreshes a file plays for
constexpr int kSteerEvery = 6;  // a watcher's key every this many refreshes
constexpr double kRefresh = 0.05;

// The player's game in the fields a replay would most plainly change.
struct PlayersGame {
  int knockdowns;
  double sens;
  ScreenState st;
  uint32_t random;
  Language language;
  bool operator==(const PlayersGame&) const = default;
};

PlayersGame playersGameNow() {
  return {game.knockdowns, game.sens, game.st, randomState, language};
}

// A watcher's key from one byte of the file, so the fuzzer steers too.
ReplayKeyPress keyFromByte(uint8_t byte) {
  return {static_cast<ReplayKey>(byte % (static_cast<int>(ReplayKey::ToTenth) + 1)), byte % 10};
}

}  // namespace

const char* fuzzPageReplay(const uint8_t* data, std::size_t size) {
  static const bool decoded = (decodeAllSprites(), true);
  (void)decoded;
  const ShellActions none{[] {}, [] {}};
  setShellActions(none);
  const PlayersGame before = playersGameNow();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  PageReplayStart start;
  if (!startPageReplay(text, 0, none, start)) {
    if (pageReplaying()) return "a refused file left a replay playing";
    if (start.refusal == PageRefusal::None || start.problem.empty()) return "a refusal unsaid";
    return playersGameNow() == before ? nullptr : "a refused file changed the player's game";
  }
  double now = 0;
  for (int pass = 1; pass <= kPasses; ++pass) {
    if (pageReplayPass(now += kRefresh) == PageReplayPass::Ended) break;
    if (pass % kSteerEvery == 0) steerPageReplay(keyFromByte(data[pass % size]));
  }
  leavePageReplay();
  if (pageReplaying()) return "the replay did not end when left";
  return playersGameNow() == before ? nullptr : "the player's game did not come back";
}
