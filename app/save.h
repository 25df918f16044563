// The save file "qor_save.txt": where it lives and how its text reads. The calls themselves are
// declared in game/game.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/texts.h"

// The folder that holds the save file. Defaults to the folder of the running executable. A
// player's own data folder is made, with its parents, on the first save; any other folder must
// exist, so a save into a folder that has vanished is skipped.
void setSaveFolder(const std::string& folder, bool createOnFirstSave = false);
std::string savePath();

// The save file's path in a folder ("" for the working folder), as savePath gives it once
// setSaveFolder has named that folder.
std::string savePathIn(std::string folder);

// A replay plays someone else's progress: until setSaveFolder names a folder, no save file is
// read (the game starts as with none), written or deleted.
void keepNoSave();
// The replay is over and the player's own game comes back: saves are read, written and deleted
// again, in the folder named before.
void keepSavesAgain();

// Reads the save file's text: knockdowns takes the first number (0 when there is none), sens the
// second in hundredths when it is above 0 and is otherwise left alone.
void parseSaveText(const char* text, std::size_t length, int32_t& knockdowns, double& sens);

// The sensitivity as the save stores it: in hundredths, rounded to the nearest, so a stored value
// reads back and is stored again unchanged.
int32_t savedHundredths(double sens);

// Reads the optional third number: 0 means sound off. Any other number, or a line with fewer
// than three readable numbers, means sound on.
bool soundSwitchFromSaveText(const char* text, std::size_t length);

// Reads the optional fourth number: 1 means English. Any other number, or a line with fewer than
// four readable numbers, means the default language.
Language languageFromSaveText(const char* text, std::size_t length);

// The save's line: two numbers, then the sound switch when it is off or a language follows, then
// the language when it is not the default. Every line the game wrote before these existed is
// still written the same way, and older readers take the numbers they know and leave the rest.
std::string saveLine(int32_t knockdowns, int32_t hundredths, bool sound, Language chosen);

// One save's values, as the files store them, taken on the game's thread.
struct SaveLine {
  int32_t knockdowns;
  int32_t hundredths;
  bool sound;
  Language language;
  std::string options;  // the options file's text, written beside the save when it changed
};
SaveLine currentSaveLine();

// Writes a line into the save file now, on any thread, one writer at a time: true when it is on
// disk. A failure keeps the old file; the first after a good save is told on stderr and raises
// the save's notice.
bool writeSaveLine(const SaveLine& line);

// Who writes the saves the game makes. With none, saveProgress writes each one itself.
struct SaveWriter {
  void (*write)(const SaveLine& line);  // takes the line over; returns at once
  void (*settle)();                     // returns once every line taken over is written
};
void setSaveWriter(SaveWriter writer);

// The save written as the program ends on a fault, once the player's save has been loaded (so
// that defaults never replace it).
void saveAsLastResort();
