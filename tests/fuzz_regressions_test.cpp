// Every input kept under fuzz/corpus and fuzz/regressions, replayed through its fuzz target in
// the ordinary build, so that a fault the fuzzers once found stays fixed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/targets.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replays the files of one folder; returns how many there were.
int replayFolder(const FuzzTarget& target, const fs::path& folder) {
  if (!fs::is_directory(folder)) return 0;
  int replayed = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    const std::vector<uint8_t> bytes = fileBytes(entry.path());
    const char* problem = target.run(bytes.data(), bytes.size());
    EXPECT_EQ(problem, nullptr) << entry.path() << ": " << (problem ? problem : "");
    ++replayed;
  }
  return replayed;
}

class FuzzInputs : public testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzInputs, EveryKeptInputPassesItsChecks) {
  const fs::path fuzzFolder = fs::path(QOR_SOURCE_DIR) / "fuzz";
  const FuzzTarget& target = GetParam();
  const int seeds = replayFolder(target, fuzzFolder / "corpus" / target.name);
  replayFolder(target, fuzzFolder / "regressions" / target.name);
  EXPECT_GT(seeds, 0) << "no seed inputs found for " << target.name;
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzInputs, testing::ValuesIn(kFuzzTargets),
                         [](const testing::TestParamInfo<FuzzTarget>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
