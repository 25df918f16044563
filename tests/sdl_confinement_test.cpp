// Only the window layer may include SDL: everything else must build and run without a display.
// And the platform-free half includes no header of an operating system or of the browser: the
// file calls it needs go through platform/os.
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

// Source files under root, outside the window layer (root/platform/sdl) and its tests
// (root/tests/sdl), that include an SDL header; paths are relative to root.
std::vector<std::string> sdlIncludesOutsideWindowLayer(const fs::path& root) {
  const fs::path windowLayer = root / "platform" / "sdl";
  const fs::path windowLayerTests = root / "tests" / "sdl";
  std::vector<std::string> offenders;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    const fs::path& path = it->path();
    if (it->is_directory() &&
        (isSkippedFolder(path) || path == windowLayer || path == windowLayerTests)) {
      it.disable_recursion_pending();
    } else if (it->is_regular_file() && isSourceFile(path) && includesSdl(path)) {
      offenders.push_back(fs::relative(path, root).generic_string());
    }
  }
  return offenders;
}

// The platform-free folders under root; in them, files that include a header of POSIX, Windows,
// emscripten or SDL. Paths are relative to root.
std::vector<std::string> systemIncludesInPlatformFreeCode(const fs::path& root) {
  static const std::regex kSystemInclude(
      R"(^\s*#\s*include\s*[<"](unistd|fcntl|io|process|windows|direct|dirent|signal|pthread)\.h[>"])"
      R"(|^\s*#\s*include\s*[<"](sys/|emscripten|SDL))");
  std::vector<std::string> offenders;
  for (const char* folder : {"game", "render", "raster", "audio", "app"}) {
    if (!fs::exists(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      if (!entry.is_regular_file() || !isSourceFile(entry.path())) continue;
      std::ifstream in(entry.path());
      std::string line;
      while (std::getline(in, line)) {
        if (std::regex_search(line, kSystemInclude)) {
          offenders.push_back(fs::relative(entry.path(), root).generic_string());
          break;
        }
      }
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
    fs::create_directories(root / "platform" / "sdl");
    fs::create_directories(root / "tests" / "sdl");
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
  write("platform/sdl/window.cpp", "#include <SDL.h>\n");
  write("tests/sdl/window_test.cpp", "#include <SDL.h>\n");
  write("build/release/gen.cpp", "#include <SDL.h>\n");
  write("render/d.cpp", "// the window layer uses SDL.h\nconst char* k = \"#include <SDL.h>\";\n");
  write("render/e.cpp", "#include <SDLX/other.h>\n#include \"render/sdl_free.h\"\n");
  EXPECT_EQ(sdlIncludesOutsideWindowLayer(root), std::vector<std::string>{});
}

TEST(PlatformFreeCode, IncludesNoHeaderOfAnOperatingSystemOrTheBrowser) {
  EXPECT_EQ(systemIncludesInPlatformFreeCode(QOR_SOURCE_DIR), std::vector<std::string>{});
}

TEST_F(SdlConfinementChecker, FindsSystemHeadersInThePlatformFreeHalfOnly) {
  fs::create_directories(root / "app");
  fs::create_directories(root / "platform" / "os");
  write("app/a.cpp", "#include <unistd.h>\n");
  write("app/b.cpp", "#include <sys/stat.h>\n");
  write("render/c.h", "#  include <windows.h>\n");
  write("app/d.cpp", "#include <emscripten/emscripten.h>\n");
  write("app/e.cpp", "#include <cstdio>\n#include \"app/io.h\"\n// <unistd.h> is not here\n");
  write("platform/os/f.cpp", "#include <unistd.h>\n#include <windows.h>\n");
  std::vector<std::string> found = systemIncludesInPlatformFreeCode(root);
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{"app/a.cpp", "app/b.cpp", "app/d.cpp", "render/c.h"}));
}
