// The player's options: one table, a row each (its name, kind, range, default, whether a
// recording carries it and where its value lives). The options file, the options screen, the
// script's `option NAME VALUE` line, recordings and the page's storage all read this table.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/texts.h"

// Options of play that live outside the game-state record, so that the record and its dump stay
// as they are. Every default is the game as it always played.
struct PlayOptions {
  int32_t volume = 100;      // percent of full loudness, in steps of 10; M still mutes at once
  bool aimToggle = false;    // a press of an aim key or the right button raises or lowers the gun
  bool reverseDrag = false;  // a drag to the right turns the view to the left
};

extern PlayOptions playOptions;

enum class OptionKind {
  Switch,   // 0 or 1, kept in a bool
  Percent,  // low..high in steps, kept in an int32_t
};

struct OptionRow {
  std::string_view name;  // as the options file and the script write it
  OptionKind kind;
  int32_t low;
  int32_t high;
  int32_t step;  // the values are low, low + step, ... high
  int32_t byDefault;
  bool recorded;    // a recording carries it, because it changes what is drawn, heard or done
  bool* flag;       // where a Switch lives
  int32_t* number;  // where a Percent lives
  TextId label;     // its name on the options screen
};

std::span<const OptionRow> optionRows();
const OptionRow* findOption(std::string_view name);

int32_t optionValue(const OptionRow& row);
// Whether the value is one the row may hold (in range and on a step).
bool optionAccepts(const OptionRow& row, int32_t value);
// Stores a value the row accepts; any other is left out and false returned.
bool setOptionValue(const OptionRow& row, int32_t value);
// A switch flips; a number steps up or down, staying at its ends.
void stepOption(const OptionRow& row, int direction);

// Every option back to its default, the keys too; only the recorded ones (the keys are), for the
// start of a replay.
void resetOptions();
void resetRecordedOptions();

// Reads an option's value as the file and the script write it: a whole number the row accepts.
// False with what is wrong in problem.
bool parseOptionValue(const OptionRow& row, std::string_view word, int32_t& value,
                      std::string& problem);

// The line that sets an option as it stands: "name value", without a line end.
std::string optionLine(const OptionRow& row);

// The options file's text: every option as a `name value` line, in table order, then the keys'
// `bind` lines when any differs from its default; and the text of every option at its default,
// which a missing file stands for.
std::string optionsText();
std::string defaultOptionsText();

// What a line of an options file did not give, to be said on standard error.
struct OptionProblem {
  int line;  // 1-based
  std::string message;
};

// Takes every line of an options file's text that names an option with a value it accepts, once;
// each other line (unknown name, junk, out of range, a name given again, an unfinished last
// line) is left out and named in problems. Options the text does not name keep their values;
// so do the actions it binds no keys to, but for the keys its `bind` lines take.
void applyOptionsText(std::string_view text, std::vector<OptionProblem>& problems);
