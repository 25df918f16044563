// The ranges the game state keeps after every frame, checked by the soak run.
#include "tools/soak/invariants.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "game/fields.h"

namespace {

struct Range {
  const char* name;
  double low;
  double high;
};

// Fields with a fixed range. The 0/1 flags are here too, so a flag left at 2 is caught.
constexpr Range kRanges[] = {
    {"hearts", 0, kMaxHearts},
    {"ammo", 0, kMagazineSize},
    {"aimBlend", 0, 1},
    {"viewOffset.x", -kPanLimitX, kPanLimitX},
    {"viewOffset.y", -kPanLimitY, kPanLimitY},
    {"cover", 0, kCoverPoints},
    {"st", Title, Ending},
    {"stalkerDowns", 0, kStalkerDownsToClear},
    {"playerDead", 0, 1},
    {"strikePending", 0, 1},
    {"scareDone", 0, 1},
    {"flashlight", 0, 1},
    {"coverDestroyed", 0, 1},
    {"gunmanAiming", 0, 1},
    {"dodgedAtAim", 0, 1},
    {"aimHeld", 0, 1},
};

// Doubles that are not timers: positions, offsets, scales and moments of the run clock
// (dodgeStartedAt is -1 when there was no dodge). Every other double counts time and never
// goes below 0.
constexpr std::string_view kSignedDoubles[] = {
    "windupStartedAt", "mx",        "viewOffset.x", "viewOffset.y", "sens", "aimStartedAt",
    "dodgeStartedAt",  "viewScale",
};

double numberOf(const GameState& state, const GameField& field) {
  const auto* at = reinterpret_cast<const unsigned char*>(&state) + field.offset;
  switch (field.kind) {
    case FieldKind::Double: {
      double value;
      std::memcpy(&value, at, sizeof value);
      return value;
    }
    case FieldKind::UInt32: {
      uint32_t value;
      std::memcpy(&value, at, sizeof value);
      return value;
    }
    case FieldKind::Bool:
      return *at != 0;
    case FieldKind::Int32:
    case FieldKind::Screen:
    case FieldKind::Text: {
      int32_t value;
      std::memcpy(&value, at, sizeof value);
      return value;
    }
  }
  return 0;
}

bool isSignedDouble(std::string_view name) {
  for (std::string_view signedName : kSignedDoubles) {
    if (name == signedName) return true;
  }
  return false;
}

std::string describe(const GameState& state, const GameField& field, const char* rule) {
  return std::string(field.name) + "=" + formatFieldValue(state, field) + " " + rule;
}

bool checkDoubles(const GameState& state, std::string& broken) {
  for (const GameField& field : gameFields()) {
    if (field.kind != FieldKind::Double) continue;
    const double value = numberOf(state, field);
    if (std::isnan(value)) {
      broken = describe(state, field, "is NaN");
      return false;
    }
    if (!isSignedDouble(field.name) && value < 0) {
      broken = describe(state, field, "is a time below 0");
      return false;
    }
  }
  return true;
}

bool checkRanges(const GameState& state, std::string& broken) {
  for (const Range& range : kRanges) {
    const GameField& field = *findGameField(range.name);
    const double value = numberOf(state, field);
    if (value < range.low || value > range.high) {
      char rule[64];
      std::snprintf(rule, sizeof rule, "is outside %g..%g", range.low, range.high);
      broken = describe(state, field, rule);
      return false;
    }
  }
  return true;
}

bool checkBanner(const GameState& state, std::string& broken) {
  if (std::memchr(state.message, '\0', kMessageCapacity) != nullptr) return true;
  broken = "message has no NUL within its " + std::to_string(kMessageCapacity) + " bytes";
  return false;
}

}  // namespace

bool checkInvariants(const GameState& state, std::string& broken) {
  return checkDoubles(state, broken) && checkRanges(state, broken) && checkBanner(state, broken);
}
