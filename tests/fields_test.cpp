// The field table: every byte of the record named in order; text in and out of each kind.
#include "game/fields.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Checks the table that describes GameState's members by name, kind, offset and size, and the text
// conversion built on it. The layout test walks gameFields() and works out where each member must
// start, with alignmentOf supplying the alignment for its kind. The other table tests find a field
// by name and parse text for it into a FieldValue or print it from a state; the round trip does
// both, with a store in between. parseExactDecimal is tested apart from the table.
std::size_t alignmentOf(FieldKind kind) {
  switch (kind) {
    case FieldKind::Int32:
    case FieldKind::UInt32:
    case FieldKind::Screen:
      return 4;
    case FieldKind::Double:
      return 8;
    case FieldKind::Bool:
    case FieldKind::Text:
      return 1;
  }
  // Reached only when kind matches no case; without a default label, a compiler that warns about
  // unhandled enumerators can still point at a missing one.
  return 1;
}

// Each member sits at the first offset of its alignment after the one before, so a field left
// out of the table shows as a hole.
TEST(FieldTable, NamesEveryByteOfTheRecordInOrder) {
  std::size_t end = 0;
  std::set<std::string> names;
  for (const GameField& field : gameFields()) {
    SCOPED_TRACE(field.name);
    // insert reports false for a name already seen, so two entries can't share one.
    EXPECT_TRUE(names.insert(field.name).second);
    const std::size_t alignment = alignmentOf(field.kind);
    // Rounds end up to a multiple of the alignment: with end 13 and alignment 8, (13 + 7) / 8 * 8
    // gives 16.
    EXPECT_EQ(field.offset, (end + alignment - 1) / alignment * alignment);
    end = field.offset + field.size;
    // Compares addresses, so the lookup must return the table's own entry and not a copy.
    EXPECT_EQ(findGameField(field.name), &field);
  }
  // Only tail padding may follow the last member, and that is shorter than the record's alignment.
  // The subtraction is unsigned, so an end beyond the record wraps to a huge number and fails too.
  EXPECT_LT(sizeof(GameState) - end, alignof(GameState));
  // The table lists the two halves, viewOffset.x and viewOffset.y, so the bare name finds nothing;
  // the next check shows that case matters.
  EXPECT_EQ(findGameField("viewOffset"), nullptr);
  EXPECT_EQ(findGameField("Hearts"), nullptr);
}

// The printed text may differ from the text read: doubles keep up to 17 significant digits, 1e-3
// comes out as 0.001, and a screen given by name prints as its number.
TEST(FieldTable, TextRoundTripsThroughEachKind) {
  const struct {
    const char* name;
    const char* text;
    const char* printed;
  } cases[] = {
      {"hearts", "2", "2"},
      {"knockdowns", "2147483647", "2147483647"},
      {"knockdowns", "-2147483648", "-2147483648"},
      {"aimHeld", "1", "1"},
      {"sens", "0.8999999999999999", "0.89999999999999991"},
      {"viewOffset.y", "-160", "-160"},
      {"mx", "1e-3", "0.001"},
      {"cheatMode", "1", "1"},
      {"fullscreen", "0", "0"},
      {"st", "5", "5"},
      {"st", "LevelCleared", "4"},
      {"savedWindowRect.bottom", "-600", "-600"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameState state{};
    const GameField* field = findGameField(c.name);
    ASSERT_NE(field, nullptr);
    FieldValue value;
    ASSERT_TRUE(parseFieldValue(*field, c.text, value));
    storeFieldValue(state, *field, value);
    EXPECT_EQ(formatFieldValue(state, *field), c.printed);
  }
}

// Starting from a zeroed state, a wrong offset or size would show up as a nonzero neighbour.
TEST(FieldTable, StoresIntoTheNamedFieldOnly) {
  GameState state{};
  FieldValue value;
  const GameField& x = *findGameField("viewOffset.x");
  ASSERT_TRUE(parseFieldValue(x, "-12.5", value));
  storeFieldValue(state, x, value);
  EXPECT_EQ(state.viewOffset.x, -12.5);
  EXPECT_EQ(state.viewOffset.y, 0);
  EXPECT_EQ(state.mx, 0);
  EXPECT_EQ(state.sens, 0);
}

TEST(FieldTable, RejectsValuesTheFieldCannotHold) {
  const struct {
    const char* name;
    const char* text;
  } cases[] = {
      {"hearts", "1.5"},
      {"hearts", "2147483648"},
      {"hearts", ""},
      {"hearts", "3 "},
      {"hearts", "+3"},
      {"aimHeld", "-1"},
      {"cheatMode", "2"},
      {"cheatMode", "true"},
      {"sens", "nan"},
      {"sens", "inf"},
      {"sens", "1e999"},
      {"sens", "0.6x"},
      {"st", "8"},
      {"st", "-1"},
      {"st", "Level3"},
      {"st", "title"},
      {"message", "hello"},
      // Outside the range the game keeps the field in.
      {"hearts", "-1"},
      {"hearts", "4"},
      {"ammo", "11"},
      {"cheatStep", "8"},
      {"cheatStep", "-1"},
      {"cheatStep", "1000000"},
      {"cover", "21"},
      {"gunmanHp", "31"},
      {"stalkerDowns", "4"},
      {"stalkerStep", "-2147483648"},
      {"stalkerStep", "61"},
      {"playerDead", "2"},
      {"aimHeld", "2"},
      {"aimBlend", "1.0000001"},
      {"windupTimer", "0.56"},
      {"muzzleFlashTimer", "1e300"},
      {"shakeTimer", "-0.01"},
      {"runClock", "-1"},
      {"dodgeStartedAt", "-1.5"},
      {"viewOffset.x", "260.5"},
      {"viewOffset.y", "-161"},
      {"mx", "-1e300"},
      {"sens", "0"},
      {"rt", "3.5"},
  };
  // The trace carries the text as well, because several cases share a field name.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " " << c.text);
    FieldValue value;
    EXPECT_FALSE(parseFieldValue(*findGameField(c.name), c.text, value));
  }
}

// Decimals read alike on every C++ library: the whole text or nothing, correctly rounded.
TEST(ExactDecimal, ReadsWholeDecimalTextsOnly) {
  // A minus is read but a plus is not, hex is refused, and the point needs a digit on at least one
  // side.
  const struct {
    const char* text;
    bool read;
    double value;
  } cases[] = {
      {"0.05", true, 0.05},
      {"-12.5", true, -12.5},
      {".5", true, 0.5},
      {"7.", true, 7.0},
      {"1E2", true, 100.0},
      {"2.5e-3", true, 0.0025},
      {"0.1000000000000000055511151231257827", true, 0.1},
      {"9007199254740993", true, 9007199254740992.0},  // halfway: rounds to even
      {"", false, 0},
      {" 1", false, 0},
      {"1 ", false, 0},
      {"+1", false, 0},
      {"0x10", false, 0},
      {"-0X1p3", false, 0},
      {"1e", false, 0},
      {"-", false, 0},
      {".", false, 0},
      {"1,5", false, 0},
      {"1e999", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts at a value no accepted case yields, so the check below also proves that a refused
    // text leaves the output untouched.
    double value = -1;
    EXPECT_EQ(parseExactDecimal(c.text, value), c.read);
    EXPECT_EQ(value, c.read ? c.value : -1);
  }
  double value = -1;
  // The view's length includes the NUL, so the parser must refuse it as a stray character, not
  // stop there as at a C string's end.
  EXPECT_FALSE(parseExactDecimal(std::string_view("1\0", 2), value));
  EXPECT_TRUE(parseExactDecimal(std::string_view("2.50", 3), value));
  EXPECT_EQ(value, 2.5);
}

// The game's own values at the ends of each range are accepted.
TEST(FieldTable, AcceptsTheEndsOfEachRange) {
  // Several of these pair with a refused neighbour in the rejection test: hearts takes 3 but not
  // 4, windupTimer 0.55 but not 0.56. The limits are therefore inclusive.
  const struct {
    const char* name;
    const char* text;
  } cases[] = {
      {"hearts", "0"},
      {"hearts", "3"},
      {"cheatStep", "0"},
      {"cheatStep", "7"},
      {"cover", "20"},
      {"gunmanHp", "30"},
      {"stalkerHp", "-10"},
      {"stalkerStep", "-60"},
      {"windupTimer", "0.55"},
      {"muzzleFlashTimer", "0.14"},
      {"dodgeStartedAt", "-1"},
      {"viewOffset.x", "-260"},
      {"sens", "21474836.47"},
      {"sens", "0.01"},
      {"rt", "3"},
      {"clearedCountdown", "40"},
      {"runClock", "3600"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " " << c.text);
    FieldValue value;
    EXPECT_TRUE(parseFieldValue(*findGameField(c.name), c.text, value));
  }
}

TEST(FieldTable, TheBannerPrintsAsItsText) {
  GameState state{};
  std::snprintf(state.message, sizeof state.message, "%s", "作弊模式已启动");
  EXPECT_EQ(formatFieldValue(state, *findGameField("message")), "作弊模式已启动");
  // Only the first byte is cleared; the old text stays behind it, so printing must stop at the
  // terminator.
  state.message[0] = '\0';
  EXPECT_EQ(formatFieldValue(state, *findGameField("message")), "");
}

}  // namespace
