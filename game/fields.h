// Every field of the game-state record by name, in record order: for tools that set and print
// the state as text (the headless driver, soak checks).
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "game/game.h"

enum class FieldKind { Int32, UInt32, Double, Bool, Screen, Text };

struct GameField {
  const char* name;  // as in the record; "viewOffset.x", "savedWindowRect.left" for members
  FieldKind kind;
  std::size_t offset;  // byte offset inside GameState
  std::size_t size;    // bytes
  double low;          // the smallest and largest value the game keeps it at; a flag is 0..1,
  double high;         // a screen Title..kLastScreen
};

// A value parsed for one field, in the field's own representation, ready to be stored.
struct FieldValue {
  unsigned char bytes[8];
};

// A decimal number that is the whole text, as from_chars reads it: an optional '-', digits with
// an optional point and exponent, or inf / nan; no blanks, no '+', no hexadecimal; in range.
// strtod rounds correctly on every C library we build with, and not every C++ library we build
// with (the browser's) reads floating point with from_chars.
bool parseExactDecimal(std::string_view text, double& number);

// A number of type T that is the whole text: no blanks, no trailing characters, in range.
template <typename T>
bool parseExactNumber(std::string_view text, T& number) {
  if constexpr (std::is_same_v<T, double>) {
    return parseExactDecimal(text, number);
  } else {
    const char* end = text.data() + text.size();
    auto [next, error] = std::from_chars(text.data(), end, number);
    return error == std::errc() && next == end;
  }
}

std::span<const GameField> gameFields();
const GameField* findGameField(std::string_view name);

// Whole numbers for the integer fields, 0 or 1 for flags, a decimal number for doubles, each
// within the field's range; a value 0..6 or a screen's name (Title, Level1 ...) for st. The banner
// cannot be set.
bool parseFieldValue(const GameField& field, std::string_view text, FieldValue& value);
void storeFieldValue(GameState& state, const GameField& field, const FieldValue& value);

// Whole numbers as such, flags as 0 or 1, doubles with %.17g, the banner as its UTF-8 text.
std::string formatFieldValue(const GameState& state, const GameField& field);

// The screen's name as the driver's `set st` takes it ("Title", "Level1" ...); "?" for a value
// that names no screen.
const char* screenName(ScreenState screen);
