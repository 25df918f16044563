// Fuzz target: any bytes as the options file's text.
#include <algorithm>
#include <string>
#include <vector>

#include "app/bindings.h"
#include "app/key_names.h"
#include "app/options.h"
#include "fuzz/targets.h"

namespace {

std::vector<int32_t> currentValues() {
  std::vector<int32_t> values;
  for (const OptionRow& row : optionRows()) values.push_back(optionValue(row));
  return values;
}

// No key answers for two places, no arrow is bound, and each button is one that may be.
bool keysApart(const KeyBindings& bindings) {
  for (int pad : bindings.pads) {
    if (pad != kNoPad && (pad < 0 || !isBindablePad(static_cast<PadButton>(pad)))) return false;
  }
  std::vector<int> keys;
  for (const ActionKeys& action : bindings.keys) {
    for (int key : action) {
      if (!key) continue;
      if (isArrowKey(key) || physicalKeyName(key).empty()) return false;
      for (int other : keys) {
        if (keysOverlap(key, other)) return false;
      }
      keys.push_back(key);
    }
  }
  return true;
}

}  // namespace

const char* fuzzOptionsText(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const int lineCount = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  resetOptions();
  std::vector<OptionProblem> problems;
  applyOptionsText(text, problems);
  for (const OptionProblem& problem : problems) {
    if (problem.line < 1 || problem.line > lineCount) return "a problem names no line of the text";
    if (problem.message.empty()) return "a problem says nothing";
  }
  for (const OptionRow& row : optionRows()) {
    if (!optionAccepts(row, optionValue(row))) return "an option holds a value it does not accept";
  }
  if (!keysApart(keyBindings)) return "a key is bound twice, or an arrow or no key at all is";
  // What the file would be written as reads back cleanly as the same values and keys.
  const std::vector<int32_t> taken = currentValues();
  const KeyBindings bound = keyBindings;
  const std::string written = optionsText();
  resetOptions();
  problems.clear();
  applyOptionsText(written, problems);
  if (!problems.empty()) return "the written text has a line it cannot take";
  if (currentValues() != taken) return "the options do not survive a save and a load";
  if (keyBindings != bound) return "the keys do not survive a save and a load";
  resetOptions();
  return nullptr;
}
