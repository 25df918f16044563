// The actions table, the player's bindings and their `bind` lines.
#include "app/bindings.h"

#include "app/input.h"
#include "app/key_names.h"
#include "app/message_word.h"

namespace {

// The index of the "screenshot" row, counted from 0. Inserting or moving a row above that one
// means changing this number too, since the assert below the table checks only how many rows there
// are, not their order.
constexpr int kScreenshot = 7;

// The defaults are the keys the game always had; Shift and Ctrl stand for either side, and the
// keypad's Enter is Enter, as always. The actions that an arrow also does have no other key by
// default. The left-handed keys lie right of the letters: the right Ctrl and Shift, the block
// above the arrows and the keypad, with Enter, Esc and the function keys where they are.
constexpr int pad(PadButton button) {
  return static_cast<int>(button);
}

// A row's position is its action's index everywhere: in KeyBindings::keys and pads, in
// BindingsRead::lineOf and in KeySwap::action. Within a row the two game keys pair up with the two
// key places, so aim's first key acts as kKeyShift and its second as kKeyCtrl, whatever physical
// keys are bound there.
constexpr ActionRow kActionRows[] = {
    {"fire",
     TextId::ActionFire,
     {kKeySpace, kKeySpace},
     {kSpaceKey, 0},
     {kRightCtrl, kKeypad0},
     pad(PadButton::A)},
    {"aim",
     TextId::ActionAim,
     {kKeyShift, kKeyCtrl},
     {kEitherShift, kEitherCtrl},
     {kRightShift, kKeypadPeriod},
     pad(PadButton::LeftShoulder)},
    {"reload",
     TextId::ActionReload,
     {kKeyR, kKeyR},
     {'R', 0},
     {kEnd, kKeypad0 + 1},
     pad(PadButton::X)},
    {"dodge",
     TextId::ActionDodge,
     {kKeyDodge, kKeyDodge},
     {0, 0},
     {kKeypad0 + 2, 0},
     pad(PadButton::B)},
    {"flashlight",
     TextId::ActionFlashlight,
     {kKeyN, kKeyN},
     {'N', 0},
     {kDelete, kKeypad0 + 3},
     pad(PadButton::Y)},
    {"sound", TextId::ActionSound, {kKeyM, kKeyM}, {'M', 0}, {kPageDown, 0}, kNoPad},
    {"fullscreen",
     TextId::ActionFullscreen,
     {kKeyF11, kKeyF11},
     {kF1 + 10, 0},
     {kF1 + 10, 0},
     kNoPad},
    {"screenshot", TextId::ActionScreenshot, {0, 0}, {kF1 + 11, 0}, {kF1 + 11, 0}, kNoPad},
    {"confirm",
     TextId::ActionConfirm,
     {kKeyEnter, kKeyEnter},
     {kEnterKey, kKeypadEnter},
     {kEnterKey, kKeypadEnter},
     pad(PadButton::A)},
    {"back",
     TextId::ActionBack,
     {kKeyEsc, kKeyEsc},
     {kEscKey, 0},
     {kEscKey, 0},
     pad(PadButton::Back)},
    {"settings", TextId::ActionSettings, {kKeyS, kKeyS}, {'S', 0}, {kHome, 0}, kNoPad},
    {"options",
     TextId::ActionOptions,
     {kKeyO, kKeyO},
     {'O', 0},
     {kPageUp, 0},
     pad(PadButton::RightShoulder)},
    {"language", TextId::ActionLanguage, {kKeyL, kKeyL}, {'L', 0}, {kInsert, 0}, pad(PadButton::Y)},
    {"deleteSave", TextId::ActionDeleteSave, {kKeyC, kKeyC}, {'C', 0}, {kBackspace, 0}, kNoPad},
    {"sensitivityDown",
     TextId::ActionSensitivityDown,
     {kKeySensitivityDown, kKeySensitivityDown},
     {0, 0},
     {kKeypadMinus, 0},
     kNoPad},
    {"sensitivityUp",
     TextId::ActionSensitivityUp,
     {kKeySensitivityUp, kKeySensitivityUp},
     {0, 0},
     {kKeypadPlus, 0},
     kNoPad},
};
// The array takes its size from its rows, while the loops here run to kActionCount, so a missing
// row would have them read past the end.
static_assert(std::size(kActionRows) == kActionCount, "one row for every action");

// Written and read for keys and buttons alike, so an empty place survives being saved and loaded.
constexpr std::string_view kNoKey = "-";

// The buttons that may be bound, by name; the d-pad and Start keep their meaning.
struct NamedPad {
  PadButton button;
  std::string_view name;
};
// This list alone decides what can be bound: a button without a row gets "" from padName, which
// isBindablePad takes as no, and parsePadWord refuses its name.
constexpr NamedPad kPadNames[] = {
    {PadButton::A, "A"},
    {PadButton::B, "B"},
    {PadButton::X, "X"},
    {PadButton::Y, "Y"},
    {PadButton::Back, "Back"},
    {PadButton::LeftShoulder, "LeftShoulder"},
    {PadButton::RightShoulder, "RightShoulder"},
    {PadButton::LeftStick, "LeftStick"},
    {PadButton::RightStick, "RightStick"},
};

std::string padWordOf(int button) {
  return button == kNoPad ? std::string(kNoKey)
                          : std::string(padName(static_cast<PadButton>(button)));
}

bool parsePadWord(std::string_view word, int& button, std::string& problem) {
  // A refused word therefore leaves kNoPad behind. Names must match exactly, so "a" is not "A".
  button = kNoPad;
  if (word == kNoKey) return true;
  for (const NamedPad& named : kPadNames) {
    if (named.name == word) {
      button = static_cast<int>(named.button);
      return true;
    }
  }
  problem = "no such controller button: " + wordForMessage(word);
  return false;
}

std::string keyWordOf(int key) {
  return key ? std::string(physicalKeyName(key)) : std::string(kNoKey);
}

bool parseKeyWord(std::string_view word, int& key, std::string& problem) {
  // Handled before the lookup, because 0 means "no key" when stored but "unknown name" when it
  // comes from physicalKeyFromName.
  if (word == kNoKey) {
    key = 0;
    return true;
  }
  key = physicalKeyFromName(word);
  if (!key) {
    problem = "no such key: " + wordForMessage(word);
    return false;
  }
  if (isArrowKey(key)) {
    problem = "the arrows keep their own meaning: " + wordForMessage(word);
    return false;
  }
  return true;
}

// The line of read that bound a key overlapping key for another action, or 0.
int lineTakingKey(const BindingsRead& read, int action, int key) {
  for (int other = 0; other < kActionCount; ++other) {
    if (other == action || !read.lineOf[other]) continue;
    for (int bound : read.keys.keys[other]) {
      if (keysOverlap(bound, key)) return read.lineOf[other];
    }
  }
  return 0;
}

}  // namespace

// After the table it is made from.
KeyBindings keyBindings = defaultBindings();

std::span<const ActionRow> actionRows() {
  return kActionRows;
}

int findAction(std::string_view name) {
  for (int i = 0; i < kActionCount; ++i) {
    if (kActionRows[i].name == name) return i;
  }
  return -1;
}

int screenshotAction() {
  return kScreenshot;
}

namespace {

// A ready-made set: each action's keys from one column of the table, its default button.
template <typename Keys>
KeyBindings presetBindings(Keys ActionRow::*keys) {
  KeyBindings bindings;
  for (int i = 0; i < kActionCount; ++i) {
    // The member pointer picks the column, defaultKeys or leftHandedKeys; the buttons come from
    // defaultPad in both sets.
    bindings.keys[i] = kActionRows[i].*keys;
    bindings.pads[i] = kActionRows[i].defaultPad;
  }
  return bindings;
}

}  // namespace

KeyBindings defaultBindings() {
  return presetBindings(&ActionRow::defaultKeys);
}

KeyBindings leftHandedBindings() {
  return presetBindings(&ActionRow::leftHandedKeys);
}

// The outputs double as the loop counters, so they are meaningful only when this returns true;
// after a miss, action is kActionCount, which is past the table. The first match in table order
// wins.
bool findBoundKey(const KeyBindings& bindings, int pressed, int& action, int& slot) {
  for (action = 0; action < kActionCount; ++action) {
    for (slot = 0; slot < kKeysPerAction; ++slot) {
      if (keyCovers(bindings.keys[action][slot], pressed)) return true;
    }
  }
  return false;
}

namespace {

int gameKeyThrough(const KeyBindings& bindings, int pressed) {
  // Arrows have to pass before the search: no action holds one, so they would otherwise come out
  // as 0.
  if (isArrowKey(pressed)) return pressed;
  int action = 0, slot = 0;
  if (!findBoundKey(bindings, pressed, action, slot)) return 0;
  // The screenshot's game keys are 0, so its key gives the same answer as an unbound one; whoever
  // needs it must use findBoundKey and compare with screenshotAction().
  return kActionRows[action].gameKeys[slot];
}

}  // namespace

int boundGameKey(int pressed) {
  return gameKeyThrough(keyBindings, pressed);
}

int defaultGameKey(int pressed) {
  static const KeyBindings defaults = defaultBindings();
  return gameKeyThrough(defaults, pressed);
}

// From the defaults, giving Space to reload's first place hands R to fire and returns {0,
// kSpaceKey, 'R'}. If the place was empty, the other action is left with 0 there. An exchange
// between the two places of one action is made too, but not reported: swap.action stays -1.
KeySwap bindKey(int action, int slot, int key) {
  KeySwap swap;
  const int old = keyBindings.keys[action][slot];
  for (int other = 0; other < kActionCount; ++other) {
    for (int place = 0; place < kKeysPerAction; ++place) {
      int& bound = keyBindings.keys[other][place];
      if ((other == action && place == slot) || !keysOverlap(bound, key)) continue;
      // Must come before the next line, which overwrites the key being reported as given up.
      if (other != action) swap = {other, bound, old};
      bound = old;
    }
  }
  keyBindings.keys[action][slot] = key;
  return swap;
}

// Several actions may share a button, so the loop goes on after a match. From the defaults, giving
// A to dodge moves B to both fire and confirm, but the result names only fire, the first in the
// table.
KeySwap bindPad(int action, PadButton button) {
  KeySwap swap;
  const int old = keyBindings.pads[action];
  const int wanted = static_cast<int>(button);
  for (int other = 0; other < kActionCount; ++other) {
    int& bound = keyBindings.pads[other];
    if (other == action || bound != wanted) continue;
    if (swap.action < 0) swap = {other, bound, old};
    bound = old;
  }
  keyBindings.pads[action] = wanted;
  return swap;
}

bool isBindablePad(PadButton button) {
  return !padName(button).empty();
}

std::string_view padName(PadButton button) {
  for (const NamedPad& named : kPadNames) {
    if (named.button == button) return named.name;
  }
  return "";
}

std::string bindLine(int action) {
  std::string line = "bind ";
  line += kActionRows[action].name;
  for (int key : keyBindings.keys[action]) {
    line += ' ';
    line += keyWordOf(key);
  }
  line += ' ';
  line += padWordOf(keyBindings.pads[action]);
  return line;
}

std::string bindingsText() {
  if (keyBindings == defaultBindings()) return "";
  std::string text;
  // Once anything differs, every action is written, even those still at their defaults, so reading
  // the text back does not depend on the bindings in force at the time.
  for (int action = 0; action < kActionCount; ++action) text += bindLine(action) + "\n";
  return text;
}

bool parseBindWords(const std::vector<std::string_view>& words, int& action, ActionKeys& keys,
                    int& pad, std::string& problem) {
  const std::size_t withoutPad = 2 + kKeysPerAction;
  // Four words without a button, five with one. The size is tested first, so words[0] is not
  // touched when the list is empty.
  if ((words.size() != withoutPad && words.size() != withoutPad + 1) || words[0] != "bind") {
    problem = "expected: bind ACTION KEY KEY [BUTTON] (- for none)";
    return false;
  }
  action = findAction(words[1]);
  if (action < 0) {
    problem = "no such action: " + wordForMessage(words[1]);
    return false;
  }
  for (int slot = 0; slot < kKeysPerAction; ++slot) {
    if (!parseKeyWord(words[2 + slot], keys[slot], problem)) return false;
  }
  if (keysOverlap(keys[0], keys[1])) {
    problem = "the same key twice: " + wordForMessage(words[2]);
    return false;
  }
  return words.size() == withoutPad || parsePadWord(words[withoutPad], pad, problem);
}

BindingsRead startReadingBindings() {
  // A copy of the bindings in force, with no action claimed; lines change only this copy until
  // applyBindingsRead.
  return {{}, keyBindings};
}

std::string readBindLine(const std::vector<std::string_view>& words, int lineNumber,
                         BindingsRead& read) {
  int action = 0;
  ActionKeys keys{};
  int pad = kNoPad;
  std::string problem;
  if (!parseBindWords(words, action, keys, pad, problem)) return problem;
  // A line of four words names no button, so the action keeps the one it had when reading began,
  // rather than losing it to the kNoPad above.
  if (action >= 0 && words.size() == 2 + kKeysPerAction) pad = read.keys.pads[action];
  if (read.lineOf[action]) {
    return std::string(kActionRows[action].name) + " was already bound on line " +
           std::to_string(read.lineOf[action]);
  }
  for (int key : keys) {
    const int taken = lineTakingKey(read, action, key);
    // Empty places are exempt, as any number of actions may go without a key.
    if (key && taken) {
      return keyWordOf(key) + " was already bound on line " + std::to_string(taken);
    }
  }
  // Stored only after every check has passed, so a refused line leaves read as it was and claims
  // neither its action nor its keys.
  read.keys.keys[action] = keys;
  read.keys.pads[action] = pad;
  read.lineOf[action] = lineNumber;
  return "";
}

void applyBindingsRead(const BindingsRead& read) {
  KeyBindings result = read.keys;
  for (int action = 0; action < kActionCount; ++action) {
    if (read.lineOf[action]) continue;
    for (int& key : result.keys[action]) {
      // If the file holds only a line giving R to fire, reload is not named and loses its own R,
      // leaving that place empty. Claims are looked up in read, not in the result being changed,
      // so the order of the actions does not matter. Buttons are not cleared this way, since they
      // may be shared.
      if (lineTakingKey(read, action, key)) key = 0;
    }
  }
  keyBindings = result;
}
