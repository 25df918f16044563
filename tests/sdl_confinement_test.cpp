// Only the window layer may include SDL: everything else must build and run without a display.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool isSourceFile(const fs::path& path) {
  const std::string ext = path.extension().string();
  return ext == ".cpp" || ext == ".cc" || ext == ".c" || ext == ".h" || ext == ".hpp";
}

bool includesSdl(const fs::path& path) {
  static const std::regex kSdlInclude(R"(^\s*#\s*include\s*[<"](SDL2/)?SDL[^/]*[>"])");
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (std::regex_search(line, kSdlInclude)) return true;
  }
  return false;
}

// Build trees and hidden folders (.git) hold no sources of ours.
bool isSkippedFolder(const fs::path& path) {
  const std::string name = path.filename().string();
  return name.starts_with(".") || name.starts_with("build");
}

// Source files under root, outside root/shell/window, that include an SDL header; paths are
// relative to root.
std::vector<std::string> sdlIncludesOutsideWindowLayer(const fs::path& root) {
  const fs::path windowLayer = root / "shell" / "window";
  std::vector<std::string> offenders;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    const fs::path& path = it->path();
    if (it->is_directory() && (isSkippedFolder(path) || path == windowLayer)) {
      it.disable_recursion_pending();
    } else if (it->is_regular_file() && isSourceFile(path) && includesSdl(path)) {
      offenders.push_back(fs::relative(path, root).generic_string());
    }
  }
  return offenders;
}

class SdlConfinementChecker : public ::testing::Test {
 protected:
  void SetUp() override {
    // Unique per process: other build trees may run this test at the same time.
    root = fs::temp_directory_path() /
           ("qor_sdl_confinement_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "shell" / "window");
    fs::create_directories(root / "render");
    fs::create_directories(root / "build" / "release");
  }
  void TearDown() override { fs::remove_all(root); }
  void write(const std::string& relative, const std::string& text) {
    std::ofstream(root / relative) << text;
  }
  fs::path root;
};

}  // namespace

TEST(SdlConfinement, NoSourceOutsideTheWindowLayerIncludesSdl) {
  EXPECT_EQ(sdlIncludesOutsideWindowLayer(QOR_SOURCE_DIR), std::vector<std::string>{});
}

TEST_F(SdlConfinementChecker, FindsEverySpellingOfAnSdlIncludeOutsideTheWindowLayer) {
  write("render/a.cpp", "#include <SDL.h>\n");
  write("render/b.h", "  #  include \"SDL2/SDL_events.h\"\n");
  write("render/c.cpp", "int x;\n#include <SDL_timer.h>\n");
  std::vector<std::string> found = sdlIncludesOutsideWindowLayer(root);
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{"render/a.cpp", "render/b.h", "render/c.cpp"}));
}

TEST_F(SdlConfinementChecker, AcceptsTheWindowLayerBuildTreesAndMentionsThatAreNotIncludes) {
  write("shell/window/window.cpp", "#include <SDL.h>\n");
  write("build/release/gen.cpp", "#include <SDL.h>\n");
  write("render/d.cpp", "// the window layer uses SDL.h\nconst char* k = \"#include <SDL.h>\";\n");
  write("render/e.cpp", "#include <SDLX/other.h>\n#include \"render/sdl_free.h\"\n");
  EXPECT_EQ(sdlIncludesOutsideWindowLayer(root), std::vector<std::string>{});
}
