// The one table of the player's options, and their text: the options file's lines and the
// script's `option` lines are both `name value`.
#include "app/options.h"

#include "app/bindings.h"
#include "app/message_word.h"
#include "game/fields.h"
#include "game/view_options.h"

// Drives the options from one table whose rows hold a name, a range, a default and a pointer to
// the live variable, so reading, stepping, resetting and writing share the same code. Changes made
// here to a row's variable pass the range check in setOptionValue. Text is read line by line: an
// option takes effect as its line is read, bind lines go to the bindings' own reader, which is
// finished after the last line, and problems are gathered with their line numbers without ending
// the read.
PlayOptions playOptions;

namespace {

// Every option changes what a replay draws, plays or does with the recorded input, so a
// recording carries each one.
constexpr bool kRecorded = true;

// A Switch row fills the flag pointer and a Percent row the number pointer, the other being null.
// optionValue and setOptionValue pick the pointer by kind, so a row with the wrong one filled
// would dereference null. The row order is also the order of the written lines.
const OptionRow kOptionRows[] = {
    {"volume", OptionKind::Percent, 0, 100, 10, 100, kRecorded, nullptr, &playOptions.volume,
     TextId::OptionVolume},
    {"aimToggle", OptionKind::Switch, 0, 1, 1, 0, kRecorded, &playOptions.aimToggle, nullptr,
     TextId::OptionAimToggle},
    {"reverseDrag", OptionKind::Switch, 0, 1, 1, 0, kRecorded, &playOptions.reverseDrag, nullptr,
     TextId::OptionReverseDrag},
    {"captions", OptionKind::Switch, 0, 1, 1, 0, kRecorded, &viewOptions.captions, nullptr,
     TextId::OptionCaptions},
    {"lessFlashing", OptionKind::Switch, 0, 1, 1, 0, kRecorded, &viewOptions.lessFlashing, nullptr,
     TextId::OptionLessFlashing},
    {"noShake", OptionKind::Switch, 0, 1, 1, 0, kRecorded, &viewOptions.noShake, nullptr,
     TextId::OptionNoShake},
    {"timer", OptionKind::Switch, 0, 1, 1, 0, kRecorded, &viewOptions.timer, nullptr,
     TextId::OptionTimer},
};

// A line longer than this is no option's: it is left out without being read as words.
constexpr std::size_t kLongestLine = 200;

// The carriage return counts as blank so that lines ending in "\r\n" read the same as those ending
// in "\n".
bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// The words are views into text, which must outlive them.
std::vector<std::string_view> splitWords(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && isBlank(text[at])) ++at;
    std::size_t end = at;
    while (end < text.size() && !isBlank(text[end])) ++end;
    // Trailing blanks leave end equal to at, so no empty word is stored and callers may take a
    // word's front().
    if (end > at) words.push_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

// What is wrong with one line, or "" when its option was taken. seen marks the rows already set.
std::string applyLine(std::string_view line, std::vector<int>& seenOnLine, int lineNumber) {
  if (line.size() > kLongestLine) return "a line longer than any option's";
  const std::vector<std::string_view> words = splitWords(line);
  if (words.size() != 2) return "expected: NAME VALUE";
  const OptionRow* row = findOption(words[0]);
  if (!row) return "no such option: " + wordForMessage(words[0]);
  // findOption returns a pointer into kOptionRows, so the subtraction gives the row's index, which
  // seenOnLine shares.
  const std::size_t index = static_cast<std::size_t>(row - kOptionRows);
  // Lines count from 1, so 0 means not yet set. The first accepted line stands; one with a bad
  // value leaves no mark, and a later line may still set the option.
  if (seenOnLine[index]) {
    return std::string(row->name) + " was already set on line " + std::to_string(seenOnLine[index]);
  }
  int32_t value = 0;
  std::string problem;
  if (!parseOptionValue(*row, words[1], value, problem)) return problem;
  setOptionValue(*row, value);
  seenOnLine[index] = lineNumber;
  return "";
}

}  // namespace

std::span<const OptionRow> optionRows() {
  return kOptionRows;
}

const OptionRow* findOption(std::string_view name) {
  for (const OptionRow& row : kOptionRows) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

int32_t optionValue(const OptionRow& row) {
  return row.kind == OptionKind::Switch ? (*row.flag ? 1 : 0) : *row.number;
}

// Steps are counted from low: volume, 0 to 100 by 10, takes 70 but not 75.
bool optionAccepts(const OptionRow& row, int32_t value) {
  return value >= row.low && value <= row.high && (value - row.low) % row.step == 0;
}

bool setOptionValue(const OptionRow& row, int32_t value) {
  if (!optionAccepts(row, value)) return false;
  if (row.kind == OptionKind::Switch) {
    *row.flag = value != 0;
  } else {
    *row.number = value;
  }
  return true;
}

// A switch flips whichever the direction.
void stepOption(const OptionRow& row, int direction) {
  if (row.kind == OptionKind::Switch) {
    setOptionValue(row, optionValue(row) ? 0 : 1);
    return;
  }
  const int32_t value = optionValue(row) + (direction < 0 ? -row.step : row.step);
  // Stops at the ends instead of wrapping: volume at 100 stepped up gives 110, which is set back
  // to 100.
  setOptionValue(row, value < row.low ? row.low : value > row.high ? row.high : value);
}

// The keys are options too, and recorded: the page of keys draws them.
void resetOptions() {
  for (const OptionRow& row : kOptionRows) setOptionValue(row, row.byDefault);
  keyBindings = defaultBindings();
}

void resetRecordedOptions() {
  for (const OptionRow& row : kOptionRows) {
    if (row.recorded) setOptionValue(row, row.byDefault);
  }
  keyBindings = defaultBindings();
}

bool parseOptionValue(const OptionRow& row, std::string_view word, int32_t& value,
                      std::string& problem) {
  // A number that parses but is out of range is still left in value, so callers must go by the
  // result.
  if (parseExactNumber(word, value) && optionAccepts(row, value)) return true;
  // For volume and the word 75 this reads "not a value for volume (0 to 100 in steps of 10): 75".
  problem = "not a value for " + std::string(row.name) + " (" + std::to_string(row.low) + " to " +
            std::to_string(row.high);
  if (row.step > 1) problem += " in steps of " + std::to_string(row.step);
  problem += "): " + wordForMessage(word);
  return false;
}

std::string optionLine(const OptionRow& row) {
  return std::string(row.name) + " " + std::to_string(optionValue(row));
}

// Every option line ends in a newline, without which applyOptionsText would refuse the last one as
// unfinished.
std::string optionsText() {
  std::string text;
  for (const OptionRow& row : kOptionRows) text += optionLine(row) + "\n";
  return text + bindingsText();
}

std::string defaultOptionsText() {
  std::string text;
  for (const OptionRow& row : kOptionRows) {
    text += std::string(row.name) + " " + std::to_string(row.byDefault) + "\n";
  }
  return text;
}

// Options the text does not name keep their present values, and problems is added to, not cleared.
void applyOptionsText(std::string_view text, std::vector<OptionProblem>& problems) {
  std::vector<int> seenOnLine(std::size(kOptionRows), 0);
  BindingsRead bindings = startReadingBindings();
  int lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    ++lineNumber;
    if (end == std::string_view::npos) {
      // The file's writer ends every line; an unfinished one may be cut ("volume 10" of 100).
      problems.push_back({lineNumber, "unfinished last line"});
      break;
    }
    text.remove_prefix(end + 1);
    const std::vector<std::string_view> words = splitWords(line);
    // A '#' counts only at the start of the first word: "volume 50 # loud" has four words and is
    // refused.
    if (words.empty() || words[0].front() == '#') continue;  // blank lines and comments
    // An overlong bind line goes to applyLine as well, which reports its length before looking at
    // the words.
    std::string problem = line.size() <= kLongestLine && words[0] == "bind"
                              ? readBindLine(words, lineNumber, bindings)
                              : applyLine(line, seenOnLine, lineNumber);
    if (!problem.empty()) problems.push_back({lineNumber, std::move(problem)});
  }
  // Reached after an unfinished last line too, so the bind lines before it still count.
  applyBindingsRead(bindings);
}
