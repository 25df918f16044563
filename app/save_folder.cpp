// Where the save file lives: beside the executable or in the player's own data folder.
#include "app/save_folder.h"

namespace {

constexpr const char* kDataFolderName = "qor/";

bool isAbsolutePath(const char* path) {
  return path && path[0] == '/';
}

std::string withTrailingSlash(std::string folder) {
  if (folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

SaveFolderChoice chooseSaveFolder(const std::string& executableFolder,
                                  bool executableFolderWritable, const char* xdgDataHome,
                                  const char* home) {
  if (executableFolderWritable) return {executableFolder, false};
  // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory rules say; a relative
  // home would make the save follow the working folder.
  if (isAbsolutePath(xdgDataHome)) return {withTrailingSlash(xdgDataHome) + kDataFolderName, true};
  if (isAbsolutePath(home))
    return {withTrailingSlash(home) + ".local/share/" + kDataFolderName, true};
  return {executableFolder, false};
}
