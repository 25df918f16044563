// The player's keys: one table of the actions (fire, aim, the menu keys ...), each with its
// name, its label, the game keys it stands for, its default and left-handed keys and its default
// controller button; and the keys and buttons the player bound to each. The options file, the
// script's `bind` line, recordings, the page of keys on the options screen and the window's
// screenshot key all read this table.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/gamepad.h"
#include "game/texts.h"

constexpr int kKeysPerAction = 2;
constexpr int kActionCount = 16;
using ActionKeys = std::array<int, kKeysPerAction>;

struct ActionRow {
  std::string_view name;  // as the options file and the script write it
  TextId label;
  // The game key each of the two keys stands for (0 for an action the platform keeps for itself,
  // the screenshot). A press is translated into this before it reaches the game, so recordings
  // never depend on the bindings.
  ActionKeys gameKeys;
  ActionKeys defaultKeys;     // 0 for none
  ActionKeys leftHandedKeys;  // on the arrows' side of the keyboard
  int defaultPad;             // a PadButton, or kNoPad; the left-handed keys keep it
};

constexpr int kNoPad = -1;

std::span<const ActionRow> actionRows();
// The row's index, or -1.
int findAction(std::string_view name);
int screenshotAction();

// The keys bound to each action, in the order of the table; 0 for none. Outside the game-state
// record, like the options. No key is bound to two actions, and no arrow to any: the arrows keep
// their own meaning (menus, sensitivity, the cheat code, Down dodges).
// Buttons may be shared by actions of different screens, as A confirms on the menus and fires
// elsewhere (see the pad's table in app/gamepad.cpp); the d-pad and Start keep their meaning.
struct KeyBindings {
  std::array<ActionKeys, kActionCount> keys;
  std::array<int, kActionCount> pads;  // a PadButton each, or kNoPad
  bool operator==(const KeyBindings&) const = default;
};

extern KeyBindings keyBindings;

KeyBindings defaultBindings();
KeyBindings leftHandedBindings();

// The action and the place of its key that a press is, or false.
bool findBoundKey(const KeyBindings& bindings, int pressed, int& action, int& slot);
// The game key a key press stands for through the bindings, or 0. The arrows are themselves.
int boundGameKey(int pressed);
// The same through the default bindings: the touch buttons are drawn for the default keys' acts
// and press those, whatever the keyboard's bindings are.
int defaultGameKey(int pressed);

// What a binding displaced: the action that had the key, or -1 when none did.
struct KeySwap {
  int action = -1;
  int gaveUp = 0;  // the key it had
  int got = 0;     // the key it has in its place (0: none)
  bool operator==(const KeySwap&) const = default;
};

// Binds key to the action's place. The action (or the other place of the same action) that
// already had it takes this place's old key in exchange, so no key is lost without a word.
KeySwap bindKey(int action, int slot, int key);

// A controller button to the action. Every other action that had it takes the action's old
// button in exchange; the first of them is named.
KeySwap bindPad(int action, PadButton button);
// Whether a button may be bound (every button but the d-pad and Start).
bool isBindablePad(PadButton button);
// The name of a button ("A", "LeftShoulder" ...), or "".
std::string_view padName(PadButton button);

// The lines that set the bindings ("bind fire Space - A"), each ended; "" while every key is at its
// default, so the files and recordings of a player who never rebinds are as they always were.
std::string bindingsText();
// The line for one action, without its line end.
std::string bindLine(int action);

// Reads the words of one `bind ACTION KEY KEY [BUTTON]` line ("-" for none) into action, keys
// and pad: a known action, known keys, no arrow, the two keys apart, a button that may be bound.
// Without a button, pad is left as it is. False with what is wrong in problem.
bool parseBindWords(const std::vector<std::string_view>& words, int& action, ActionKeys& keys,
                    int& pad, std::string& problem);

// The bind lines of one options file, gathered before they are applied, so a key taken by a
// line is taken from the actions the file leaves as they are.
struct BindingsRead {
  std::array<int, kActionCount> lineOf{};  // per action, the line that bound it, or 0
  KeyBindings keys;
};
BindingsRead startReadingBindings();
// "" when the line was taken; else what is wrong (a key another line already bound, say).
std::string readBindLine(const std::vector<std::string_view>& words, int lineNumber,
                         BindingsRead& read);
// The actions the file named take its keys; the others keep theirs but for the keys it took.
void applyBindingsRead(const BindingsRead& read);
