// The soak run's state checks: each range, the timers, NaN and the banner's terminator.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "game/game.h"
#include "tools/soak/invariants.h"

namespace {

struct BrokenCase {
  const char* field;  // what the report must name
  // Run on a copy of the fresh state; std::function lets the NaN cases capture their value.
  std::function<void(GameState&)> breakIt;
};

// Resets the shared game and returns it by value, so what a test then changes stays in its own
// copy.
GameState freshState() {
  seedRandom(1);
  initGameState();
  return game;
}

TEST(SoakInvariants, AFreshStateAndItsSignedValuesPass) {
  GameState state = freshState();
  state.dodgeStartedAt = -1;  // no dodge yet
  state.mx = -155;            // past the drift edge for one frame
  // Both limits count as inside the range: -260 and 160 pass here, while 260.5 and -160.5 are
  // reported below.
  state.viewOffset = {-260, 160};
  state.aimBlend = 1;
  state.st = Ending;
  std::string broken;
  EXPECT_TRUE(checkInvariants(state, broken)) << broken;
}

TEST(SoakInvariants, EachBrokenRuleIsReportedByItsField) {
  // Comparisons with NaN are false, so a check that only asks whether a value is too low or too
  // high would let it through.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const BrokenCase cases[] = {
      {"shakeTimer", [](GameState& s) { s.shakeTimer = -1e-9; }},
      {"clearedCountdown", [](GameState& s) { s.clearedCountdown = -0.01; }},
      {"rt", [](GameState& s) { s.rt = -0.5; }},
      {"rt", [](GameState& s) { s.rt = kGunmanAimTime + 0.01; }},
      {"cheatStep", [](GameState& s) { s.cheatStep = kCheatSequenceLength; }},
      {"sens", [](GameState& s) { s.sens = 0; }},
      {"mx", [nan](GameState& s) { s.mx = nan; }},
      {"runClock", [nan](GameState& s) { s.runClock = nan; }},
      {"ammo", [](GameState& s) { s.ammo = 11; }},
      {"ammo", [](GameState& s) { s.ammo = -1; }},
      {"hearts", [](GameState& s) { s.hearts = 4; }},
      {"aimBlend", [](GameState& s) { s.aimBlend = 1.0000001; }},
      {"viewOffset.x", [](GameState& s) { s.viewOffset.x = 260.5; }},
      {"viewOffset.y", [](GameState& s) { s.viewOffset.y = -160.5; }},
      {"cover", [](GameState& s) { s.cover = 21; }},
      {"st", [](GameState& s) { s.st = static_cast<ScreenState>(kLastScreen + 1); }},
      {"playerDead", [](GameState& s) { s.playerDead = 2; }},
      {"message", [](GameState& s) { std::memset(s.message, 'x', sizeof s.message); }},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.field);
    // A new state for each case, so the field broken before cannot be the one reported now.
    GameState state = freshState();
    c.breakIt(state);
    std::string broken;
    EXPECT_FALSE(checkInvariants(state, broken));
    // Searching from position 0 only, rfind gives 0 just when the report begins with the field:
    // "rt" inside "hearts" does not count.
    EXPECT_EQ(broken.rfind(c.field, 0), 0u) << broken;
  }
}

// The longest banner that fits; the message case above fills the last byte too, leaving no
// terminator, and must fail.
TEST(SoakInvariants, ABannerEndingInItsLastByteIsWhole) {
  GameState state = freshState();
  std::memset(state.message, 'x', sizeof state.message - 1);
  state.message[sizeof state.message - 1] = '\0';
  std::string broken;
  EXPECT_TRUE(checkInvariants(state, broken)) << broken;
}

}  // namespace
