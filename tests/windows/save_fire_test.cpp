// The save under fire on Windows: the driver saves without pause and is killed at random moments;
// the save is always one whole line, the old one or a newer one, never empty or cut.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <random>
#include <regex>

#include "tests/app_support.h"

namespace {

// On the settings screen every Right and Left press saves: a script of them saves without end.
std::string savingScript(const std::filesystem::path& folder) {
  std::string script = "savedir " + folder.string() + "\nkey s\n";
  for (int i = 0; i < 20'000; ++i) script += "key right\nkey left\n";
  return script;
}

// Starts the driver on the script; the handle of its process, or nullptr.
HANDLE startDriver(const std::filesystem::path& script) {
  std::string commandLine(1, '"');
  commandLine += std::filesystem::path(QOR_HEADLESS_PATH).make_preferred().string();
  commandLine += "\" \"";
  commandLine += script.string();
  commandLine += '"';
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return nullptr;
  }
  CloseHandle(process.hThread);
  return process.hProcess;
}

struct SaveUnderFire : ShellGame {};

TEST_F(SaveUnderFire, AKilledWriterLeavesAWholeLine) {
  const std::filesystem::path script = folder.file("saving.txt");
  writeFileText(script, savingScript(folder.path));
  // Knock-down count 5 and sensitivity 1.5; each run starts from the save the last one left and
  // its presses step the sensitivity up and down by 0.1.
  const std::string oldLine = "5 150\r\n";
  writeFileText(saveFile(), oldLine);
  const std::regex wholeLine("5 [0-9]+\r\n");
  std::mt19937 random(7);
  bool sawANewerLine = false;
  for (int round = 0; round < 25; ++round) {
    const HANDLE driver = startDriver(script);
    ASSERT_NE(driver, nullptr);
    Sleep(std::uniform_int_distribution<DWORD>(50, 1000)(random));
    TerminateProcess(driver, 9);
    WaitForSingleObject(driver, INFINITE);
    CloseHandle(driver);
    const std::string text = fileText(saveFile());
    ASSERT_TRUE(std::regex_match(text, wholeLine))
        << "after kill " << round << ": \"" << text << "\"";
    sawANewerLine = sawANewerLine || text != oldLine;
  }
  EXPECT_TRUE(sawANewerLine) << "the driver was always killed before its first save";
}

}  // namespace
