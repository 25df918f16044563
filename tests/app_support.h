// Shared set-up of the shell tests: a fresh game whose save file lives in a private folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>  // getpid, also in mingw's C run-time

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/save.h"
#include "game/game.h"
#include "platform/os/file_calls.h"

// A new empty folder for one test, removed with everything in it afterwards.
struct TempFolder {
  std::filesystem::path path;

  TempFolder() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    path = std::filesystem::temp_directory_path() /
           ("qor_" + std::string(test->test_suite_name()) + "_" + test->name() + "_" +
            std::to_string(getpid()));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path file(const std::string& name) const { return path / name; }
};

// The save file is written in text mode, which on Windows ends its line with CR LF.
#if defined(_WIN32)
inline const std::string kSaveLineEnd = "\r\n";
#else
inline const std::string kSaveLineEnd = "\n";
#endif

inline std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void writeFileText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The names in a folder, sorted: what a save leaves behind beside its file.
inline std::vector<std::string> entryNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Start-up values on a seeded random source, saving into the given folder.
struct ShellGame : testing::Test {
  TempFolder folder;

  void SetUp() override {
    seedRandom(1);
    setSaveFolder(folder.path.string());
    initGameState();
  }
  std::filesystem::path saveFile() const { return folder.file("qor_save.txt"); }
  bool saved() const { return std::filesystem::exists(saveFile()); }
};
