// Every field of the game-state record by name, in record order, with text parsing and printing.
#include "game/fields.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <type_traits>

// Carries single values between text and the game-state record by way of one table, kFields, which
// gives each field's name, kind, byte offset, size and range. findGameField picks an entry,
// parseFieldValue checks the text and packs it as raw bytes, and storeFieldValue copies those
// bytes into the record; formatFieldValue goes the other way. Ranges are checked in parsing alone,
// so a value must be stored through the same field it was parsed for. Offsets are only dependable
// while the record keeps standard layout, hence the assertion.
static_assert(std::is_standard_layout_v<GameState>, "fields are located with offsetof");

// The member's own spelling becomes the field's name, so renaming a member changes the text that
// finds it. The kind must match the member's type, since the parsing and printing code picks the
// type to copy by kind.
#define QOR_FIELD(name, kind, low, high)                                                  \
  GameField {                                                                             \
#name, FieldKind::kind, offsetof(GameState, name), sizeof(GameState::name), low, high \
  }
// For a member of a nested record the two offsets are added and the names joined by a dot, as in
// "viewOffset.x".
#define QOR_MEMBER(outer, inner, kind, low, high)                                 \
  GameField {                                                                     \
#outer "." #inner, FieldKind::kind,                                           \
        offsetof(GameState, outer) + offsetof(decltype(GameState::outer), inner), \
        sizeof(GameState::outer.inner), low, high                                 \
  }

namespace {

// A double holds every 32-bit integer exactly, signed or unsigned, so range checks made in double
// lose nothing for the integer fields.
constexpr double kInt32Min = INT32_MIN;
constexpr double kInt32Max = INT32_MAX;
// Countdowns whose longest value is a duration named beside the record run 0 up to it; the
// others stay below this, longer than any the game sets (the longest is kClearedTime).
constexpr double kTimerCeiling = 60;
// Clocks that count up through a run, and the runClock moments taken from them: far beyond any
// session, and small enough that every drawing formula stays in integer range.
constexpr double kClockCeiling = 1e7;
// A sensitivity read from the save: whole hundredths, 0.01 up to the largest a save holds.
constexpr double kSavedSensMin = 0.01;
// kInt32Max is a double, so this is 21474836.47 and not a truncated 21474836.
constexpr double kSavedSensMax = kInt32Max / 100;
// The widest a fullscreen canvas is ever scaled (a 15360-pixel screen is 16).
constexpr double kViewScaleMax = 64;

// Each field with the range the game keeps it in; the driver refuses a value outside it.
const GameField kFields[] = {
    QOR_FIELD(hearts, Int32, 0, kMaxHearts),
    QOR_FIELD(ammo, Int32, 0, kMagazineSize),
    QOR_FIELD(stalkerHp, Int32, -kStalkerLife, kStalkerLife),  // below 0 after a one-hit kill
    QOR_FIELD(knockdowns, Int32, kInt32Min, kInt32Max),
    QOR_FIELD(playerDead, Int32, 0, 1),
    QOR_FIELD(reloading, Double, 0, 1),
    QOR_FIELD(sw, Double, 0, kTimerCeiling),
    QOR_FIELD(stalkerDownTimer, Double, 0, kTimerCeiling),
    QOR_FIELD(dodgeTimer, Double, 0, kTimerCeiling),
    QOR_FIELD(reloadClock, Double, 0, kTimerCeiling),
    QOR_FIELD(roundLoadedFlash, Double, 0, kLoadedFlashTime),
    QOR_FIELD(windupTimer, Double, 0, kWindupTime),
    QOR_FIELD(windupStartedAt, Double, 0, kClockCeiling),
    QOR_FIELD(lungeTimer, Double, 0, kLungeTime),
    QOR_FIELD(strikePending, Int32, 0, 1),
    QOR_FIELD(stalkerDowns, Int32, 0, kStalkerDownsToClear),
    QOR_FIELD(gunmanFireClock, Double, 0, kTimerCeiling),
    QOR_FIELD(lv, Double, 0, kClockCeiling),
    QOR_FIELD(jump, Double, 0, kTimerCeiling),
    QOR_FIELD(scareTimer, Double, 0, kTimerCeiling),
    QOR_FIELD(scareIndex, Int32, 0, kInt32Max),
    QOR_FIELD(scareDone, Int32, 0, 1),
    QOR_FIELD(flashlight, Int32, 0, 1),
    QOR_FIELD(loopClock, Double, 0, kClockCeiling),
    QOR_FIELD(clearedCountdown, Double, 0, kClearedTime),
    QOR_FIELD(pumpTimer, Double, 0, kTimerCeiling),
    QOR_FIELD(recoilTimer, Double, 0, kRecoilTime),
    QOR_FIELD(aimBlend, Double, 0, 1),
    QOR_FIELD(animClock, Double, 0, kClockCeiling),
    QOR_FIELD(shakeTimer, Double, 0, kTimerCeiling),
    QOR_FIELD(muzzleFlashTimer, Double, 0, kMuzzleFlashTime),
    QOR_FIELD(hitMarkerTimer, Double, 0, kTimerCeiling),
    QOR_FIELD(hurtFlashTimer, Double, 0, kTimerCeiling),
    QOR_FIELD(runClock, Double, 0, kClockCeiling),
    QOR_FIELD(aimHeld, UInt32, 0, 1),
    QOR_FIELD(stalkerStep, Int32, -kEnemyDriftSpeed, kEnemyDriftSpeed),
    QOR_FIELD(mx, Double, -kCanvasWidth, kCanvasWidth),
    QOR_MEMBER(viewOffset, x, Double, -kPanLimitX, kPanLimitX),
    QOR_MEMBER(viewOffset, y, Double, -kPanLimitY, kPanLimitY),
    QOR_FIELD(sens, Double, kSavedSensMin, kSavedSensMax),
    QOR_FIELD(gunmanHp, Int32, 0, kGunmanLife),
    QOR_FIELD(cover, Int32, 0, kCoverPoints),
    QOR_FIELD(coverDestroyed, Int32, 0, 1),
    QOR_FIELD(gunmanAiming, Int32, 0, 1),
    QOR_FIELD(rt, Double, 0, kGunmanAimTime),
    QOR_FIELD(aimStartedAt, Double, 0, kClockCeiling),
    QOR_FIELD(dodgeStartedAt, Double, -1, kClockCeiling),  // -1: no dodge yet
    QOR_FIELD(dodgedAtAim, Int32, 0, 1),
    QOR_FIELD(message, Text, 0, 0),
    QOR_FIELD(messageTimer, Double, 0, kTimerCeiling),
    QOR_FIELD(earlierLevelsTime, Double, 0, kClockCeiling),
    QOR_FIELD(st, Screen, Title, kLastScreen),
    QOR_FIELD(cheatMode, Bool, 0, 1),
    QOR_FIELD(cheatStep, Int32, 0, kCheatSequenceLength - 1),
    QOR_FIELD(mouseHeld, Bool, 0, 1),
    QOR_FIELD(aimKeyHeld, Bool, 0, 1),
    QOR_FIELD(dragging, Bool, 0, 1),
    QOR_FIELD(lastMouseX, Int32, kInt32Min, kInt32Max),
    QOR_FIELD(lastMouseY, Int32, kInt32Min, kInt32Max),
    QOR_FIELD(viewScale, Double, 0, kViewScaleMax),
    QOR_FIELD(fullscreen, Bool, 0, 1),
    QOR_FIELD(letterboxX, Int32, kInt32Min, kInt32Max),
    QOR_FIELD(letterboxY, Int32, kInt32Min, kInt32Max),
    QOR_MEMBER(savedWindowRect, left, Int32, kInt32Min, kInt32Max),
    QOR_MEMBER(savedWindowRect, top, Int32, kInt32Min, kInt32Max),
    QOR_MEMBER(savedWindowRect, right, Int32, kInt32Min, kInt32Max),
    QOR_MEMBER(savedWindowRect, bottom, Int32, kInt32Min, kInt32Max),
};

#undef QOR_FIELD
#undef QOR_MEMBER

// ScreenState values are the positions in this list.
constexpr const char* kScreenNames[] = {"Title",        "Level1", "Dead",   "Settings",
                                        "LevelCleared", "Level2", "Ending", "OptionsScreen"};

// T must be as wide as the member it is meant for: storeFieldValue later copies field.size bytes
// from the front of value.bytes, whatever was packed there.
template <typename T>
void packValue(T number, FieldValue& value) {
  static_assert(sizeof(T) <= sizeof value.bytes);
  std::memcpy(value.bytes, &number, sizeof number);
}

// T must be the member's own type, as its bytes are taken from the offset without conversion.
template <typename T>
T readField(const GameState& state, const GameField& field) {
  T number;
  std::memcpy(&number, reinterpret_cast<const unsigned char*>(&state) + field.offset,
              sizeof number);
  return number;
}

// Both ends count as inside. NaN fails both comparisons, and infinities fall outside the finite
// limits in the table, so neither gets into a field through parseNumber.
bool isWithin(const GameField& field, double number) {
  return number >= field.low && number <= field.high;
}

// Takes a screen's number or its exact name, so "1" and "Level1" mean the same screen. A number
// out of range falls through to the names, matches none and is refused.
bool parseScreen(std::string_view text, FieldValue& value) {
  int32_t screen = 0;
  bool known = parseExactNumber(text, screen) && screen >= Title && screen <= kLastScreen;
  for (int32_t i = 0; !known && i <= kLastScreen; ++i) {
    if (text == kScreenNames[i]) {
      screen = i;
      known = true;
    }
  }
  if (known) packValue(static_cast<ScreenState>(screen), value);
  return known;
}

// The value is written only after the text has parsed and the number has passed the range check,
// so a refusal leaves it as it was. For aimHeld, 2 is over the high of 1 and is refused.
template <typename T>
bool parseNumber(const GameField& field, std::string_view text, FieldValue& value) {
  T number{};
  if (!parseExactNumber(text, number) || !isWithin(field, static_cast<double>(number))) {
    return false;
  }
  packValue(number, value);
  return true;
}

// The format must suit the number's type, as snprintf cannot convert it. The longest result here
// is a %.17g double of 24 characters, well within the buffer.
std::string printed(const char* format, auto number) {
  char text[64];
  std::snprintf(text, sizeof text, format, number);
  return text;
}

// The minus sign is skipped first so that "-0x10" is caught as well as "0x10"; a lone "0" is too
// short to match and stays decimal.
bool startsLikeHexadecimal(std::string_view text) {
  if (text.starts_with('-')) text.remove_prefix(1);
  return text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

}  // namespace

// strtod also takes leading blanks, a '+' and hexadecimal, which are refused first.
bool parseExactDecimal(std::string_view text, double& number) {
  constexpr std::size_t kLongestNumber = 400;  // digits of the smallest subnormal, and then some
  // Letters pass this test, so "inf" and "nan" reach strtod and are accepted by this function; for
  // a field, the range check in parseNumber turns them away. The cast matters because isalnum is
  // undefined for negative values other than EOF, which a plain char of 0x80 or more may become.
  if (text.empty() || text.size() > kLongestNumber || text[0] == '+' ||
      !(text[0] == '-' || text[0] == '.' || std::isalnum(static_cast<unsigned char>(text[0]))) ||
      startsLikeHexadecimal(text)) {
    return false;
  }
  // A string_view need not end in a NUL, but strtod reads until something stops it, so it gets a
  // terminated copy.
  char terminated[kLongestNumber + 1];
  text.copy(terminated, text.size());
  terminated[text.size()] = '\0';
  if (std::strlen(terminated) != text.size()) return false;  // a NUL inside the text
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
  // refuse a good number.
  errno = 0;
  const double value = std::strtod(terminated, &end);
  // The whole text must be used up: "1.5x" stops at the x, and a lone "-" uses nothing. "1e999"
  // overflows and reports ERANGE. In each case number stays unchanged.
  if (end != terminated + text.size() || errno == ERANGE) return false;
  number = value;
  return true;
}

std::span<const GameField> gameFields() {
  return kFields;
}

// Names match exactly, case included. The pointer leads into the static table, so it stays valid
// while the program runs.
const GameField* findGameField(std::string_view name) {
  for (const GameField& field : kFields) {
    if (name == field.name) return &field;
  }
  return nullptr;
}

// Each kind packs its own type, so the bytes fit the member when stored. Bool and Screen apply
// their limits in code and do not consult the entry's low and high.
bool parseFieldValue(const GameField& field, std::string_view text, FieldValue& value) {
  switch (field.kind) {
    case FieldKind::Int32:
      return parseNumber<int32_t>(field, text, value);
    case FieldKind::UInt32:
      return parseNumber<uint32_t>(field, text, value);
    case FieldKind::Double:
      return parseNumber<double>(field, text, value);
    case FieldKind::Bool:
      if (text != "0" && text != "1") return false;
      packValue(text == "1", value);
      return true;
    case FieldKind::Screen:
      return parseScreen(text, value);
    case FieldKind::Text:
      // Text fields can be printed but not set.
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
      // Seventeen significant digits are enough to read back the same double; 0.1 prints as
      // 0.10000000000000001.
      return printed("%.17g", readField<double>(state, field));
    case FieldKind::Bool:
      return readField<bool>(state, field) ? "1" : "0";
    case FieldKind::Screen:
      // The number is printed rather than the name; parseScreen takes either.
      return printed("%d", static_cast<int>(readField<ScreenState>(state, field)));
    case FieldKind::Text: {
      const char* text = reinterpret_cast<const char*>(&state) + field.offset;
      // The length is bounded by the field's size, so a text that fills its array without a NUL is
      // not read past its end.
      return std::string(text, strnlen(text, field.size));
    }
  }
  return "";
}

const char* screenName(ScreenState screen) {
  // The range test comes before the lookup because a ScreenState can hold a number that has no
  // name in the list.
  return screen >= Title && screen <= kLastScreen ? kScreenNames[screen] : "?";
}
