// Where the save lives: beside a copy its player can write to, else in the player's data folder.
#include "app/save_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/os/file_calls.h"
#include "tests/app_support.h"

struct SaveFolderCase {
  const char* what;
  bool writable;
  // A null pointer here or in home stands for an unset variable; an empty string is tested apart
  // and must give the same folder as an unset one.
  const char* xdgDataHome;
  const char* home;
  const char* folder;
  // True in the rows whose folder comes from xdgDataHome or home, false where the executable's own
  // folder is chosen, even as a last resort.
  bool playersOwn;
};

TEST(SaveFolder, PortableCopiesSaveBesideTheExecutableInstalledOnesInThePlayersDataFolder) {
  const SaveFolderCase cases[] = {
      {"writable folder wins over the data folder", true, "/data", "/home/ann", "/opt/qor/", false},
      {"installed, XDG_DATA_HOME set", false, "/data", "/home/ann", "/data/qor/", true},
      {"installed, XDG_DATA_HOME with a slash", false, "/data/", "/home/ann", "/data/qor/", true},
      {"installed, no XDG_DATA_HOME", false, nullptr, "/home/ann", "/home/ann/.local/share/qor/",
       true},
      {"installed, empty XDG_DATA_HOME", false, "", "/home/ann", "/home/ann/.local/share/qor/",
       true},
      {"installed, relative XDG_DATA_HOME ignored", false, "data", "/home/ann",
       "/home/ann/.local/share/qor/", true},
      {"installed, no home at all", false, nullptr, nullptr, "/opt/qor/", false},
      {"installed, relative home", false, nullptr, "ann", "/opt/qor/", false},
  };
  for (const auto& c : cases) {
    const SaveFolderChoice choice =
        chooseSaveFolder("/opt/qor/", c.writable, c.xdgDataHome, c.home);
    EXPECT_EQ(choice.folder, c.folder) << c.what;
    EXPECT_EQ(choice.playersOwn, c.playersOwn) << c.what;
  }
}

TEST(SaveFolder, WritabilityFollowsTheFoldersPermissions) {
  // Root bypasses permission bits, so the 0555 check below would fail for it.
  if (geteuid() == 0) GTEST_SKIP() << "root may write into any folder";
  TempFolder folder;
  EXPECT_TRUE(folderIsWritable(folder.path.string() + "/"));
  // 0555 takes the write bit from everyone, the owner included.
  chmod(folder.path.c_str(), 0555);
  EXPECT_FALSE(folderIsWritable(folder.path.string() + "/"));
  chmod(folder.path.c_str(), 0755);
}

TEST(SaveFolder, APlayersOwnFolderIsMadeOnTheFirstSaveAndNotBefore) {
  TempFolder home;
  const auto dataFolder = home.path / ".local" / "share" / "qor";
  seedRandom(1);
  // Must come before the load and the save, which both use the folder set here.
  setSaveFolder(dataFolder.string() + "/", true);
  initGameState();
  loadProgress();
  // Checked between load and save, because only the save may create the folder.
  EXPECT_FALSE(std::filesystem::exists(dataFolder));

  game.knockdowns = 4;
  saveProgress();
  // 60 is the starting sensitivity, 0.6, in hundredths.
  EXPECT_EQ(fileText(dataFolder / "qor_save.txt"), "4 60\n");
}
