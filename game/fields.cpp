// Every field of the game-state record by name, in record order, with text parsing and printing.
#include "game/fields.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <type_traits>

static_assert(std::is_standard_layout_v<GameState>, "fields are located with offsetof");

#define QOR_FIELD(name, kind)                                                  \
  GameField {                                                                  \
#name, FieldKind::kind, offsetof(GameState, name), sizeof(GameState::name) \
  }
#define QOR_MEMBER(outer, inner, kind)                                            \
  GameField {                                                                     \
#outer "." #inner, FieldKind::kind,                                           \
        offsetof(GameState, outer) + offsetof(decltype(GameState::outer), inner), \
        sizeof(GameState::outer.inner)                                            \
  }

namespace {

const GameField kFields[] = {
    QOR_FIELD(hearts, Int32),
    QOR_FIELD(ammo, Int32),
    QOR_FIELD(stalkerHp, Int32),
    QOR_FIELD(knockdowns, Int32),
    QOR_FIELD(playerDead, Int32),
    QOR_FIELD(reloading, Double),
    QOR_FIELD(sw, Double),
    QOR_FIELD(stalkerDownTimer, Double),
    QOR_FIELD(dodgeTimer, Double),
    QOR_FIELD(reloadClock, Double),
    QOR_FIELD(roundLoadedFlash, Double),
    QOR_FIELD(windupTimer, Double),
    QOR_FIELD(windupStartedAt, Double),
    QOR_FIELD(lungeTimer, Double),
    QOR_FIELD(strikePending, Int32),
    QOR_FIELD(stalkerDowns, Int32),
    QOR_FIELD(gunmanFireClock, Double),
    QOR_FIELD(lv, Double),
    QOR_FIELD(jump, Double),
    QOR_FIELD(scareTimer, Double),
    QOR_FIELD(scareIndex, Int32),
    QOR_FIELD(scareDone, Int32),
    QOR_FIELD(flashlight, Int32),
    QOR_FIELD(loopClock, Double),
    QOR_FIELD(clearedCountdown, Double),
    QOR_FIELD(pumpTimer, Double),
    QOR_FIELD(recoilTimer, Double),
    QOR_FIELD(aimBlend, Double),
    QOR_FIELD(animClock, Double),
    QOR_FIELD(shakeTimer, Double),
    QOR_FIELD(muzzleFlashTimer, Double),
    QOR_FIELD(hitMarkerTimer, Double),
    QOR_FIELD(hurtFlashTimer, Double),
    QOR_FIELD(runClock, Double),
    QOR_FIELD(aimHeld, UInt32),
    QOR_FIELD(stalkerStep, Int32),
    QOR_FIELD(mx, Double),
    QOR_MEMBER(viewOffset, x, Double),
    QOR_MEMBER(viewOffset, y, Double),
    QOR_FIELD(sens, Double),
    QOR_FIELD(gunmanHp, Int32),
    QOR_FIELD(cover, Int32),
    QOR_FIELD(coverDestroyed, Int32),
    QOR_FIELD(gunmanAiming, Int32),
    QOR_FIELD(rt, Double),
    QOR_FIELD(aimStartedAt, Double),
    QOR_FIELD(dodgeStartedAt, Double),
    QOR_FIELD(dodgedAtAim, Int32),
    QOR_FIELD(message, Text),
    QOR_FIELD(messageTimer, Double),
    QOR_FIELD(st, Screen),
    QOR_FIELD(cheatMode, Bool),
    QOR_FIELD(cheatStep, Int32),
    QOR_FIELD(mouseHeld, Bool),
    QOR_FIELD(aimKeyHeld, Bool),
    QOR_FIELD(dragging, Bool),
    QOR_FIELD(lastMouseX, Int32),
    QOR_FIELD(lastMouseY, Int32),
    QOR_FIELD(viewScale, Double),
    QOR_FIELD(fullscreen, Bool),
    QOR_FIELD(letterboxX, Int32),
    QOR_FIELD(letterboxY, Int32),
    QOR_MEMBER(savedWindowRect, left, Int32),
    QOR_MEMBER(savedWindowRect, top, Int32),
    QOR_MEMBER(savedWindowRect, right, Int32),
    QOR_MEMBER(savedWindowRect, bottom, Int32),
};

#undef QOR_FIELD
#undef QOR_MEMBER

// ScreenState values are the positions in this list.
constexpr const char* kScreenNames[] = {"Title",        "Level1", "Dead",  "Settings",
                                        "LevelCleared", "Level2", "Ending"};

template <typename T>
void packValue(T number, FieldValue& value) {
  static_assert(sizeof(T) <= sizeof value.bytes);
  std::memcpy(value.bytes, &number, sizeof number);
}

template <typename T>
T readField(const GameState& state, const GameField& field) {
  T number;
  std::memcpy(&number, reinterpret_cast<const unsigned char*>(&state) + field.offset,
              sizeof number);
  return number;
}

bool parseScreen(std::string_view text, FieldValue& value) {
  int32_t screen = 0;
  bool known = parseExactNumber(text, screen) && screen >= Title && screen <= Ending;
  for (int32_t i = 0; !known && i <= Ending; ++i) {
    if (text == kScreenNames[i]) {
      screen = i;
      known = true;
    }
  }
  if (known) packValue(static_cast<ScreenState>(screen), value);
  return known;
}

template <typename T>
bool parseNumber(std::string_view text, FieldValue& value) {
  T number{};
  if (!parseExactNumber(text, number)) return false;
  packValue(number, value);
  return true;
}

std::string printed(const char* format, auto number) {
  char text[64];
  std::snprintf(text, sizeof text, format, number);
  return text;
}

bool startsLikeHexadecimal(std::string_view text) {
  if (text.starts_with('-')) text.remove_prefix(1);
  return text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

}  // namespace

// strtod also takes leading blanks, a '+' and hexadecimal, which are refused first.
bool parseExactDecimal(std::string_view text, double& number) {
  constexpr std::size_t kLongestNumber = 400;  // digits of the smallest subnormal, and then some
  if (text.empty() || text.size() > kLongestNumber || text[0] == '+' ||
      !(text[0] == '-' || text[0] == '.' || std::isalnum(static_cast<unsigned char>(text[0]))) ||
      startsLikeHexadecimal(text)) {
    return false;
  }
  char terminated[kLongestNumber + 1];
  text.copy(terminated, text.size());
  terminated[text.size()] = '\0';
  if (std::strlen(terminated) != text.size()) return false;  // a NUL inside the text
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(terminated, &end);
  if (end != terminated + text.size() || errno == ERANGE) return false;
  number = value;
  return true;
}

std::span<const GameField> gameFields() {
  return kFields;
}

const GameField* findGameField(std::string_view name) {
  for (const GameField& field : kFields) {
    if (name == field.name) return &field;
  }
  return nullptr;
}

bool parseFieldValue(const GameField& field, std::string_view text, FieldValue& value) {
  switch (field.kind) {
    case FieldKind::Int32:
      return parseNumber<int32_t>(text, value);
    case FieldKind::UInt32:
      return parseNumber<uint32_t>(text, value);
    case FieldKind::Double: {
      double number = 0;
      if (!parseExactNumber(text, number) || !std::isfinite(number)) return false;
      packValue(number, value);
      return true;
    }
    case FieldKind::Bool:
      if (text != "0" && text != "1") return false;
      packValue(text == "1", value);
      return true;
    case FieldKind::Screen:
      return parseScreen(text, value);
    case FieldKind::Text:
      return false;
  }
  return false;
}

void storeFieldValue(GameState& state, const GameField& field, const FieldValue& value) {
  if (field.kind == FieldKind::Text) return;
  std::memcpy(reinterpret_cast<unsigned char*>(&state) + field.offset, value.bytes, field.size);
}

std::string formatFieldValue(const GameState& state, const GameField& field) {
  switch (field.kind) {
    case FieldKind::Int32:
      return printed("%d", readField<int32_t>(state, field));
    case FieldKind::UInt32:
      return printed("%u", readField<uint32_t>(state, field));
    case FieldKind::Double:
      return printed("%.17g", readField<double>(state, field));
    case FieldKind::Bool:
      return readField<bool>(state, field) ? "1" : "0";
    case FieldKind::Screen:
      return printed("%d", static_cast<int>(readField<ScreenState>(state, field)));
    case FieldKind::Text: {
      const char* text = reinterpret_cast<const char*>(&state) + field.offset;
      return std::string(text, strnlen(text, field.size));
    }
  }
  return "";
}

const char* screenName(ScreenState screen) {
  return screen >= Title && screen <= Ending ? kScreenNames[screen] : "?";
}
