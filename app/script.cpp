// The headless driver's script, which is also the recording format of the game: one command a
// line, parsed from text into plain commands.
#include "app/script.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "app/input.h"
#include "app/key_names.h"
#include "app/message_word.h"
#include "app/version.h"

namespace {

// One table serves both directions: parseKeyCode goes from name to code, keyWord from code to
// name.
struct KeyName {
  std::string_view name;
  int code;
};

// Both searches stop at the first match, so if a code stood here twice, keyWord would write only
// the earlier name. Names match exactly, in lower case.
constexpr KeyName kKeyNames[] = {
    {"enter", kKeyEnter},
    {"shift", kKeyShift},
    {"ctrl", kKeyCtrl},
    {"esc", kKeyEsc},
    {"space", kKeySpace},
    {"left", kKeyLeft},
    {"up", kKeyUp},
    {"right", kKeyRight},
    {"down", kKeyDown},
    {"c", kKeyC},
    {"l", kKeyL},
    {"m", kKeyM},
    {"n", kKeyN},
    {"o", kKeyO},
    {"r", kKeyR},
    {"s", kKeyS},
    {"f11", kKeyF11},
    {"dodge", kKeyDodge},
    {"sensdown", kKeySensitivityDown},
    {"sensup", kKeySensitivityUp},
};
// Bounds keys given as a number: 255 is accepted, 256 is refused.
constexpr int kLargestKeyCode = 255;

// The carriage return counts as blank so that a script with CRLF line ends parses the same; the
// newline itself is already cut off by parseScript.
bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The words are views into the text, not copies, so they last only as long as it does. Runs of
// blanks count as one gap: "key   space" gives two words, and a blank line gives none.
std::vector<std::string_view> splitWords(std::string_view text) {
  std::vector<std::string_view> words;
  while (true) {
    text = trimmed(text);
    if (text.empty()) return words;
    std::size_t end = 0;
    while (end < text.size() && !isBlank(text[end])) ++end;
    words.push_back(text.substr(0, end));
    text.remove_prefix(end);
  }
}

// Always returns false, so a parser can set the message and give up in one return statement.
bool fail(std::string& problem, std::string message) {
  problem = std::move(message);
  return false;
}

// The count includes the verb: "seed 7" is two words.
bool wantWords(const std::vector<std::string_view>& words, std::size_t count,
               std::string_view usage, std::string& problem) {
  if (words.size() == count) return true;
  return fail(problem, "expected: " + std::string(usage));
}

// Names are tried before numbers. The numeric form lets a code without a name, which keyWord
// writes as digits, be read back. The number is stored before its range is checked, so the code
// means nothing when this returns false.
bool parseKeyCode(std::string_view word, int& code, std::string& problem) {
  for (const KeyName& key : kKeyNames) {
    if (word == key.name) {
      code = key.code;
      return true;
    }
  }
  if (parseExactNumber(word, code) && code >= 0 && code <= kLargestKeyCode) return true;
  return fail(problem, "unknown key: " + wordForMessage(word));
}

// Only the form of the numbers is checked here, not whether the point lies on the canvas.
bool parsePosition(std::string_view xWord, std::string_view yWord, Command& command,
                   std::string& problem) {
  if (parseExactNumber(xWord, command.x) && parseExactNumber(yWord, command.y)) return true;
  return fail(problem, "a position is two whole numbers");
}

bool parseSeconds(std::string_view word, double& seconds, std::string& problem) {
  // Infinity would pass the test for 0 or more, so it takes isfinite to refuse it.
  if (parseExactNumber(word, seconds) && std::isfinite(seconds) && seconds >= 0) return true;
  return fail(problem, "elapsed time must be a number of seconds, 0 or more");
}

bool parseMouseButton(const std::vector<std::string_view>& words, Command& command,
                      std::string& problem) {
  // Built from the verb itself, so mousedown and mouseup share this parser and each still names
  // itself in the message.
  const std::string usage = std::string(words[0]) + " left|right X Y";
  if (!wantWords(words, 4, usage, problem)) return false;
  if (words[1] != "left" && words[1] != "right") return fail(problem, "expected: " + usage);
  command.rightButton = words[1] == "right";
  return parsePosition(words[2], words[3], command, problem);
}

// The hash as `hash` prints it: 16 hexadecimal digits.
bool parseExpectHash(const std::vector<std::string_view>& words, Command& command,
                     std::string& problem) {
  constexpr std::size_t kHashDigits = 16;
  if (!wantWords(words, 2, "expect-hash H", problem)) return false;
  const std::string_view digits = words[1];
  const char* end = digits.data() + digits.size();
  const auto [next, error] = std::from_chars(digits.data(), end, command.hash, 16);
  // from_chars takes fewer digits and stops quietly at the first character that is not one, so
  // both the length and the end are checked: "12ab" fails on length, and 15 digits followed by "g"
  // fail on the end. Sixteen digits fill 64 bits exactly, so an accepted hash cannot overflow.
  if (digits.size() == kHashDigits && error == std::errc() && next == end) return true;
  return fail(problem, "a frame hash is 16 hexadecimal digits");
}

bool parseSet(const std::vector<std::string_view>& words, Command& command, std::string& problem) {
  if (!wantWords(words, 3, "set FIELD VALUE", problem)) return false;
  // The field comes first because it decides how the value is read and which range the message
  // names.
  command.field = findGameField(words[1]);
  if (!command.field) return fail(problem, "no such field: " + wordForMessage(words[1]));
  if (parseFieldValue(*command.field, words[2], command.value)) return true;
  const GameField& field = *command.field;
  std::string expected;
  // Only these numeric kinds have a range worth printing; for the others the message goes without
  // one.
  if (field.kind == FieldKind::Int32 || field.kind == FieldKind::UInt32 ||
      field.kind == FieldKind::Double) {
    char range[64];
    // Ten significant digits print the largest 32-bit value, 4294967295, in full; the default six
    // would give 4.29497e+09. Two such numbers and the text around them fit in the 64 bytes.
    std::snprintf(range, sizeof range, " (%.10g to %.10g)", field.low, field.high);
    expected = range;
  }
  return fail(problem, "not a value for " + std::string(words[1]) + expected + ": " +
                           wordForMessage(words[2]));
}

bool parseFrames(const std::vector<std::string_view>& words, Command& command,
                 std::string& problem) {
  if (words[0] == "frame") {
    // "frame 0.5" ends up the same as "frames 1 0.5", so whoever runs the commands needs only one
    // kind.
    command.frameCount = 1;
    return wantWords(words, 2, "frame SECONDS", problem) &&
           parseSeconds(words[1], command.seconds, problem);
  }
  if (!wantWords(words, 3, "frames N SECONDS", problem)) return false;
  if (!parseExactNumber(words[1], command.frameCount)) {
    return fail(problem, "frame count must be a whole number, 0 or more");
  }
  return parseSeconds(words[2], command.seconds, problem);
}

// A path is the rest of the line, so it may hold spaces.
bool parsePath(std::string_view line, std::string_view verb, Command& command,
               std::string& problem) {
  // Works on the raw line because splitting into words would lose the spacing inside a path. "png
  // my  shot.png" loses its verb, then the blanks around the rest, and leaves "my  shot.png" with
  // both inner spaces. The verb must be the line's first word, since only its length is cut off.
  const std::string_view rest = trimmed(trimmed(line).substr(verb.size()));
  if (rest.empty()) return fail(problem, "expected: " + std::string(verb) + " PATH");
  // A C file call would end the name at the NUL and so open a different path from the one written.
  if (rest.find('\0') != std::string_view::npos) return fail(problem, "a path holds no NUL byte");
  command.path = std::string(rest);
  return true;
}

// Needs at least one word, and takes the raw line as well for the sake of parsePath. The kind is
// set before the arguments are checked, so on false the command is half filled and must be
// dropped, as parseScript does.
bool parseCommand(std::string_view line, const std::vector<std::string_view>& words,
                  Command& command, std::string& problem) {
  const std::string_view verb = words[0];
  if (verb == "seed") {
    command.kind = CommandKind::Seed;
    if (!wantWords(words, 2, "seed N", problem)) return false;
    if (parseExactNumber(words[1], command.seed)) return true;
    return fail(problem, "a seed is a whole number 0..4294967295");
  }
  if (verb == "savedir" || verb == "png") {
    command.kind = verb == "png" ? CommandKind::Png : CommandKind::SaveDir;
    return parsePath(line, verb, command, problem);
  }
  if (verb == "set") {
    command.kind = CommandKind::Set;
    return parseSet(words, command, problem);
  }
  if (verb == "sound") {
    command.kind = CommandKind::Sound;
    if (!wantWords(words, 2, "sound on|off", problem)) return false;
    // Anything but "on" leaves the switch false, so the next line must still tell "off" from a
    // wrong word.
    command.on = words[1] == "on";
    if (command.on || words[1] == "off") return true;
    return fail(problem, "expected: sound on|off");
  }
  if (verb == "key" || verb == "keyup") {
    command.kind = verb == "key" ? CommandKind::Key : CommandKind::KeyUp;
    return wantWords(words, 2, std::string(verb) + " NAME", problem) &&
           parseKeyCode(words[1], command.key, problem);
  }
  if (verb == "mousedown" || verb == "mouseup") {
    command.kind = verb == "mousedown" ? CommandKind::MouseDown : CommandKind::MouseUp;
    return parseMouseButton(words, command, problem);
  }
  if (verb == "mousemove") {
    command.kind = CommandKind::MouseMove;
    return wantWords(words, 3, "mousemove X Y", problem) &&
           parsePosition(words[1], words[2], command, problem);
  }
  if (verb == "frame" || verb == "frames") {
    command.kind = CommandKind::Frames;
    return parseFrames(words, command, problem);
  }
  if (verb == "language") {
    command.kind = CommandKind::Language;
    if (!wantWords(words, 2, "language zh|en", problem)) return false;
    if (languageFromWord(words[1], command.language)) return true;
    return fail(problem, "a language is zh or en");
  }
  if (verb == "version") {
    command.kind = CommandKind::Version;
    if (!wantWords(words, 2, "version V", problem)) return false;
    if (!isVersionWord(words[1])) {
      return fail(problem,
                  "a version is up to 64 letters, digits and . + - ~: " + wordForMessage(words[1]));
    }
    command.version = std::string(words[1]);
    return true;
  }
  if (verb == "option") {
    command.kind = CommandKind::Option;
    if (!wantWords(words, 3, "option NAME VALUE", problem)) return false;
    command.option = findOption(words[1]);
    // Checked before the row is dereferenced below; applyGameInput later relies on the pointer
    // being set.
    if (!command.option) return fail(problem, "no such option: " + wordForMessage(words[1]));
    return parseOptionValue(*command.option, words[2], command.optionValue, problem);
  }
  if (verb == "bind") {
    command.kind = CommandKind::Bind;
    // No word count is checked here: parseBindWords gets the whole list, verb included, and
    // reports its own problems.
    return parseBindWords(words, command.action, command.boundKeys, command.boundPad, problem);
  }
  if (verb == "press" || verb == "release") {
    command.kind = verb == "press" ? CommandKind::Press : CommandKind::Release;
    if (!wantWords(words, 2, std::string(verb) + " KEY", problem)) return false;
    // Unlike "key", which holds the game's own code, this is a physical key; applyGameInput looks
    // up what it is bound to when the command runs.
    command.pressedKey = physicalKeyFromName(words[1]);
    if (isReportedKey(command.pressedKey)) return true;
    return fail(problem, "no such key: " + wordForMessage(words[1]));
  }
  if (verb == "expect-hash") {
    command.kind = CommandKind::ExpectHash;
    return parseExpectHash(words, command, problem);
  }
  // Commands that take no argument. The count of one refuses extra words, so "reset now" is an
  // error rather than a reset.
  const struct {
    std::string_view verb;
    CommandKind kind;
  } kBareCommands[] = {{"focuslost", CommandKind::FocusLost},
                       {"reset", CommandKind::Reset},
                       {"dump", CommandKind::Dump},
                       {"hash", CommandKind::Hash},
                       {"quit", CommandKind::Quit}};
  for (const auto& bare : kBareCommands) {
    if (verb == bare.verb) {
      command.kind = bare.kind;
      return wantWords(words, 1, verb, problem);
    }
  }
  return fail(problem, "unknown command: " + wordForMessage(verb));
}

}  // namespace

// Commands are appended as their lines parse, so after a failure the list still holds those from
// the lines before the bad one; only a true return means it is complete.
bool parseScript(std::string_view text, std::vector<Command>& commands, ScriptError& error) {
  int lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // The last line may lack a newline. Then end is npos, and end + 1 would wrap to 0, remove
    // nothing and loop for ever, so the whole rest is removed instead.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Counted before blank and comment lines are skipped, so that reported numbers match the text.
    ++lineNumber;
    const std::vector<std::string_view> words = splitWords(line);
    // A comment must be a line of its own: in "key c # jump" the extra words make the count wrong
    // and the line fails.
    if (words.empty() || words[0].front() == '#') continue;
    // A fresh command for each line, so that no field carries over from the one before.
    Command command;
    command.line = lineNumber;
    if (!parseCommand(line, words, command, error.message)) {
      error.line = lineNumber;
      return false;
    }
    commands.push_back(std::move(command));
  }
  return true;
}

std::string keyWord(int virtualKey) {
  for (const KeyName& key : kKeyNames) {
    if (key.code == virtualKey) return std::string(key.name);
  }
  return std::to_string(virtualKey);
}
