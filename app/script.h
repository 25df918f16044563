// The headless driver's script, which is also the recording format of the game: one command a
// line, parsed from text into plain commands.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/bindings.h"
#include "app/options.h"
#include "game/fields.h"
#include "game/texts.h"

enum class CommandKind {
  Seed,
  SaveDir,
  Reset,
  Set,
  Sound,
  Key,
  KeyUp,
  MouseDown,
  MouseUp,
  MouseMove,
  FocusLost,
  Frames,
  Dump,
  Hash,
  ExpectHash,
  Png,
  Quit,
  Language,
  Version,
  Option,
  Bind,     // bind ACTION KEY KEY: the keys of an action, as the options file writes them
  Press,    // press NAME: a key pressed, by its name, through the bindings as a platform's is
  Release,  // release NAME
};

constexpr int kPadUnchanged = -2;

struct Command {
  CommandKind kind = CommandKind::Dump;
  int line = 0;                      // 1-based line of the script
  uint32_t seed = 0;                 // Seed
  std::string path;                  // SaveDir, Png
  const GameField* field = nullptr;  // Set
  FieldValue value{};                // Set
  bool on = false;                   // Sound: the player's switch
  int key = 0;                       // Key, KeyUp: the game's virtual-key code
  bool rightButton = false;          // MouseDown, MouseUp
  int x = 0;                         // mouse commands, canvas coordinates
  int y = 0;
  uint32_t frameCount = 0;  // Frames ("frame" is one)
  double seconds = 0;       // Frames: elapsed time of each pass
  uint64_t hash = 0;        // ExpectHash: the frame hash the last drawn frame must have
  Language language = kDefaultLanguage;  // Language
  std::string version;                   // Version: the game's version that wrote the recording
  const OptionRow* option = nullptr;     // Option
  int32_t optionValue = 0;               // Option: a value the row accepts
  int action = 0;                        // Bind: the row of the actions table
  ActionKeys boundKeys{};                // Bind
  int boundPad = kPadUnchanged;          // Bind: a PadButton, kNoPad, or none given
  int pressedKey = 0;                    // Press, Release: a key a platform reports
};

struct ScriptError {
  int line = 0;
  std::string message;
};

// Parses a whole script. On a malformed line returns false with the line and what is wrong,
// before anything has run.
bool parseScript(std::string_view text, std::vector<Command>& commands, ScriptError& error);

// The script's name of a game key ("space", "f11" ...), or its number when it has no name.
std::string keyWord(int virtualKey);
