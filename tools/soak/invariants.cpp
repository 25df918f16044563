// The ranges the game state keeps after every frame, checked by the soak run: each field's range
// in the field table (the one the driver's set enforces), and no NaN anywhere.
#include "tools/soak/invariants.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "game/fields.h"

namespace {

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

std::string describe(const GameState& state, const GameField& field, const char* rule) {
  return std::string(field.name) + "=" + formatFieldValue(state, field) + " " + rule;
}

// A NaN would pass any range check, so it is caught first.
bool checkFields(const GameState& state, std::string& broken) {
  for (const GameField& field : gameFields()) {
    if (field.kind == FieldKind::Text) continue;
    const double value = numberOf(state, field);
    if (std::isnan(value)) {
      broken = describe(state, field, "is NaN");
      return false;
    }
    if (value < field.low || value > field.high) {
      char rule[64];
      std::snprintf(rule, sizeof rule, "is outside %g..%g", field.low, field.high);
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
  return checkFields(state, broken) && checkBanner(state, broken);
}
