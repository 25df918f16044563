// The save file "qor_save.txt": where it lives. The calls themselves are declared in game/game.h.
#pragma once

#include <string>

// The folder that holds the save file. Defaults to the folder of the running executable.
void setSaveFolder(const std::string& folder);
std::string saveFolder();
std::string savePath();

// The folder of the running executable (with a trailing separator), or "" when unknown.
std::string executableFolder();
