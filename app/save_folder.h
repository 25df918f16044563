// Where the save file lives: beside the executable for a copy its player can write to, in the
// player's own data folder for an installed copy.
#pragma once

#include <string>

struct SaveFolderChoice {
  std::string folder;  // with a trailing separator, or "" for the working folder
  bool playersOwn;     // the player's data folder, made on the first save
};

// The folder for the save. A copy whose folder the player may write
// (a built tree, an unpacked archive) keeps its save beside the executable. An installed copy
// (a folder only the system may write) saves in the player's data folder: $XDG_DATA_HOME/qor/ when
// that variable holds an absolute path, else $HOME/.local/share/qor/; with neither, beside the
// executable, where saving then fails silently as any failed save does. Either data variable may
// be null.
SaveFolderChoice chooseSaveFolder(const std::string& executableFolder,
                                  bool executableFolderWritable, const char* xdgDataHome,
                                  const char* home);
