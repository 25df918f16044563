// The headless driver as a program: script checking, exit codes, saving, dumps, determinism.
#include <sstream>
#include <string>

#include "app/input.h"
#include "app/recording.h"
#include "app/script.h"
#include "tests/app_support.h"
#include "tests/process_support.h"

namespace {

// Starts the headless driver as a separate process on small scripts and judges it by its exit
// code, its captured output and the files it leaves. A script text goes through run(), which fills
// in the folder and writes the file, then through runOn(), which starts the program and reads back
// both streams. The tests expect 0 for success, 1 for a file or stream that fails, 2 for a
// malformed script and 3 for a wrong hash. Runs within one test share a folder, so a save left by
// one is there for the next.
struct DriverRun {
  // Matches none of the expected codes, so a result that was never filled in cannot pass for a
  // success.
  int exitCode = -1;
  std::string out;
  std::string err;
};

struct Driver : testing::Test {
  TempFolder folder;

  // Runs the driver on a script; "$DIR" in the script stands for the test's folder.
  DriverRun run(std::string script, const std::string& name = "script") {
    // The search restarts from the front after each replacement, so it ends only if the folder's
    // own path does not contain "$DIR".
    for (std::size_t at; (at = script.find("$DIR")) != std::string::npos;) {
      script.replace(at, 4, folder.path.string());
    }
    const auto scriptFile = folder.file(name + ".txt");
    writeFileText(scriptFile, script);
    return runOn(scriptFile, name);
  }
  // Runs the driver with the given path as its script.
  DriverRun runOn(const std::filesystem::path& scriptFile, const std::string& name = "script") {
    const auto out = folder.file(name + ".out");
    const auto err = folder.file(name + ".err");
    DriverRun result;
    result.exitCode =
        runProgram(QOR_HEADLESS_PATH, {scriptFile.string()}, out.string(), err.string());
    result.out = fileText(out);
    result.err = fileText(err);
    return result;
  }
  std::filesystem::path saveFile() const { return folder.file("qor_save.txt"); }
};

// The whole script is checked first: a bad third line stops even the Esc before it.
TEST_F(Driver, AMalformedLineExitsWith2AndItsNumberBeforeAnythingRuns) {
  // Each line must be refused on its own. 4294967296 is 2^32, one more than 32 unsigned bits hold,
  // and "frames 2" lacks the duration. A hash is exactly 16 hex digits: the rows try none, 15, 17,
  // an 0x prefix, a "g" and an extra word.
  const char* malformed[] = {
      "jump",
      "seed -1",
      "seed 4294967296",
      "set nosuch 1",
      "set hearts",
      "set hearts 1.5",
      "set st Level9",
      "set message hi",
      "key f12",
      "key 256",
      "keyup",
      "mousedown middle 1 2",
      "mousedown left 1",
      "mousemove 1 2 3",
      "mousemove 1 y",
      "frame",
      "frame -0.1",
      "frame nan",
      "frames 2",
      "frames -2 0.017",
      "dump now",
      "quit now",
      "reset 1",
      "focuslost 1",
      "savedir",
      "png",
      // Values outside the range the game keeps a field in.
      "set cheatStep 1000000",
      "set cheatStep -1",
      "set hearts 4",
      "set cover 21",
      "set gunmanHp 2147483647",
      "set stalkerStep -2147483648",
      "set muzzleFlashTimer 1e300",
      "set windupTimer 2147483647",
      "set viewOffset.x 1e300",
      "set aimHeld 2",
      "expect-hash",
      "expect-hash 0123456789abcde",
      "expect-hash 0123456789abcdef0",
      "expect-hash 0x23456789abcdef",
      "expect-hash 0123456789abcdeg",
      "expect-hash 0123456789abcdef 1",
      "sound",
      "sound loud",
      "sound on off",
  };
  for (const char* line : malformed) {
    SCOPED_TRACE(line);
    const DriverRun result = run("savedir $DIR\nkey esc\n" + std::string(line) + "\nquit\n");
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("line 3"), std::string::npos) << result.err;
    EXPECT_TRUE(result.out.empty());
    EXPECT_FALSE(std::filesystem::exists(saveFile()));
  }
}

TEST_F(Driver, ARefusedValueNamesTheFieldsRange) {
  const DriverRun result = run("set cheatStep 8\n");
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("line 1: not a value for cheatStep (0 to 7): 8"), std::string::npos)
      << result.err;
}

TEST_F(Driver, CommentsAndBlankLinesCountAsLines) {
  const DriverRun result = run("# a comment\n\n   \r\nframe 0.017\r\nkey nope\n");
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("line 5"), std::string::npos) << result.err;
}

TEST_F(Driver, EscOnTitleSavesAndEndsWithCode0) {
  const DriverRun result = run("savedir $DIR\nset knockdowns 7\nkey esc\ndump\n");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_TRUE(result.out.empty());  // nothing after the window is gone
  EXPECT_EQ(fileText(saveFile()), "7 60" + kSaveLineEnd);
}

TEST_F(Driver, EscOnSettingsSavesButGoesOn) {
  // One press of the right key raises the saved sensitivity from 60 to 70. The dump after Esc
  // proves that the driver is still running.
  const DriverRun result = run("savedir $DIR\nkey s\nkey right\nkey esc\ndump\n");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_NE(result.out.find("\nst=0\n"), std::string::npos);
  EXPECT_EQ(fileText(saveFile()), "0 70" + kSaveLineEnd);
}

TEST_F(Driver, QuitSavesAndTheEndOfTheScriptDoesNot) {
  EXPECT_EQ(run("savedir $DIR\nset knockdowns 3\n").exitCode, 0);
  EXPECT_FALSE(std::filesystem::exists(saveFile()));
  // The save holds 3, not 4, because the line after quit has no effect. This run must come second,
  // since its save stays in the folder.
  EXPECT_EQ(run("savedir $DIR\nset knockdowns 3\nquit\nset knockdowns 4\n").exitCode, 0);
  EXPECT_EQ(fileText(saveFile()), "3 60" + kSaveLineEnd);
}

TEST_F(Driver, SavedirLoadsTheSaveAndDumpPrintsTheRecord) {
  writeFileText(saveFile(), "12 150\n");
  const DriverRun result = run("savedir $DIR\nset st LevelCleared\nset viewOffset.x -3.5\ndump\n");
  EXPECT_EQ(result.exitCode, 0);
  // The save's 150 is read as sens 1.5. A state is set by name but dumped as a number, and 0.9 is
  // printed with 17 significant digits, enough to restore the same double. The leading newline
  // keeps a match from starting inside a longer field name.
  const std::string expectedLines[] = {"hearts=3\n",
                                       "\nknockdowns=12\n",
                                       "\nsens=1.5\n",
                                       "\nst=4\n",
                                       "\nviewOffset.x=-3.5\n",
                                       "\nmessage=\n",
                                       "\nrt=0.90000000000000002\n"};
  for (const std::string& line : expectedLines) {
    EXPECT_NE(result.out.find(line), std::string::npos) << line;
  }
  EXPECT_EQ(result.out.rfind("hearts=", 0), 0u);
  EXPECT_TRUE(result.out.ends_with("\nsavedWindowRect.bottom=0\n\n")) << "then an empty line";
}

TEST_F(Driver, F11FlipsFullscreenOnAPretendCanvasSizedScreen) {
  const DriverRun result = run("key f11\nframe 0.017\ndump\nkey f11\ndump\n");
  EXPECT_EQ(result.exitCode, 0);
  // A dump ends with an empty line, so the first double newline separates the two dumps.
  const std::size_t second = result.out.find("\n\n");
  ASSERT_NE(second, std::string::npos);
  const std::string first = result.out.substr(0, second);
  EXPECT_NE(first.find("\nfullscreen=1\n"), std::string::npos);
  EXPECT_NE(first.find("\nviewScale=1\nfullscreen=1\nletterboxX=0\nletterboxY=0\n"),
            std::string::npos);
  EXPECT_NE(result.out.find("\nfullscreen=0\n", second), std::string::npos);
}

TEST_F(Driver, PngWritesAn8BitRgbPictureOfTheCanvas) {
  const DriverRun result = run("png $DIR/title.png\n");
  EXPECT_EQ(result.exitCode, 0);
  const std::string png = fileText(folder.file("title.png"));
  // Makes the fixed offsets below valid. A PNG starts with an 8-byte signature and a 4-byte chunk
  // length, which puts "IHDR" at 12, width and height at 16 and 20 in big-endian order (0x03C0 =
  // 960, 0x0258 = 600), then depth and colour type.
  ASSERT_GT(png.size(), 26u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x03\xC0\0\0\x02\x58", 8));  // 960 x 600
  EXPECT_EQ(png[24], 8);                                                     // bits per channel
  EXPECT_EQ(png[25], 2);                                                     // RGB, no alpha
}

TEST_F(Driver, AScriptThatCannotBeReadEndsWithCode1) {
  std::filesystem::create_directory(folder.file("a folder"));
  for (const char* name : {"a folder", "missing.txt"}) {
    SCOPED_TRACE(name);
    const DriverRun result = runOn(folder.file(name));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("cannot read"), std::string::npos) << result.err;
    EXPECT_TRUE(result.out.empty());
  }
}

TEST_F(Driver, APngThatCannotBeWrittenEndsWithCode1) {
  // The script is well formed, so the failure comes only when the line runs: code 1 rather than 2,
  // still with the line's number.
  const DriverRun result = run("frame 0.017\npng $DIR/missing/shot.png\n");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("line 2"), std::string::npos) << result.err;
}

// The same script gives the same game: one random sequence, no clock, no other input.
// The check of a recording's last frame runs even after the Esc that ended the game; nothing else
// does.
TEST_F(Driver, ExpectHashChecksTheLastFrameEvenAfterTheGameHasEnded) {
  const std::string play = "savedir $DIR\nkey space\nkey n\nframes 20 0.017\n";
  const DriverRun printed = run(play + "hash\n", "printed");
  const std::size_t at = printed.out.find("hash=");
  ASSERT_NE(at, std::string::npos);
  const std::string hash = printed.out.substr(at + 5, 16);
  std::string other = hash;
  // Changes one digit but keeps it a hex digit, so the line passes the script check and fails only
  // in the comparison.
  other[0] = other[0] == 'f' ? 'e' : 'f';
  struct Case {
    std::string ending;
    int exitCode;
  };
  const Case cases[] = {
      {"expect-hash " + hash + "\n", 0},
      {"expect-hash " + other + "\n", 3},
      {"key esc\nframes 5 0.017\ndump\nexpect-hash " + hash + "\n", 0},
      {"quit\nexpect-hash " + other + "\n", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ending);
    const DriverRun result = run(play + c.ending, "checked");
    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    EXPECT_TRUE(result.out.empty()) << result.out;
    // The expected hash must appear in the error text exactly when the check fails.
    EXPECT_EQ(result.err.find(other) != std::string::npos, c.exitCode == 3) << result.err;
  }
}

TEST_F(Driver, TheSameScriptGivesTheSameRun) {
  const std::string script =
      "seed 42\nsavedir $DIR\nkey space\nkey n\nmousedown right 480 300\n"
      "frames 10 0.017\nmousemove 500 310\nkey space\nframes 30 0.05\nkey down\n"
      "frames 30 0.05\nkey r\nframes 5 0.017\ndump\npng $DIR/last.png\n";
  const DriverRun first = run(script, "first");
  // Read before the second run, which writes its picture to the same path.
  const std::string firstPng = fileText(folder.file("last.png"));
  const DriverRun second = run(script, "second");
  EXPECT_EQ(first.exitCode, 0);
  EXPECT_EQ(second.exitCode, 0);
  // Without this, two runs that both stopped early would also compare equal.
  EXPECT_NE(first.out.find("\nst=1\n"), std::string::npos);
  EXPECT_EQ(first.out, second.out);
  EXPECT_EQ(firstPng, fileText(folder.file("last.png")));
}

// A stranger's script may hold a word of megabytes or a terminal's escape sequence: the message
// names the line and a cut, harmless part of the word.
TEST_F(Driver, ABadWordIsEchoedCutAndHarmless) {
  const std::string word = "\x1b[2J" + std::string(1'000'000, 'x');
  // The word is tried as a verb, a key, a field and a value, as each could have its own message.
  for (const std::string& line : {word, "key " + word, "set " + word + " 1", "set sens " + word}) {
    SCOPED_TRACE(line.substr(0, 12));
    const DriverRun result = run(line + "\n");
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_LT(result.err.size(), 200u);
    EXPECT_NE(result.err.find("?[2Jxxx"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find('\x1b'), std::string::npos);
  }
}

// --help names every line a recording writes, and every key by the name a script gives it.
TEST_F(Driver, HelpNamesEveryRecordedLineAndEveryKey) {
  const auto helpFile = folder.file("help.txt");
  ASSERT_EQ(runProgram(QOR_HEADLESS_PATH, {"--help"}, helpFile.string()), 0);
  const std::string help = fileText(helpFile);
  // Finds whole words only: "key" inside "keyup" does not count, because a space, newline or comma
  // must follow. The ends of the text count as spaces.
  const auto named = [&help](const std::string& word) {
    for (std::size_t at = help.find(word); at != std::string::npos; at = help.find(word, at + 1)) {
      const char before = at == 0 ? ' ' : help[at - 1];
      const char after = at + word.size() < help.size() ? help[at + word.size()] : ' ';
      if ((before == ' ' || before == '\n') && (after == ' ' || after == '\n' || after == ',')) {
        return true;
      }
    }
    return false;
  };

  const auto recording = folder.file("session.txt");
  ASSERT_TRUE(startRecording(recording.string(), 7));
  // One call for each kind of input. The verbs are then taken from the recording itself, so a new
  // kind of input is covered only once it is fed here.
  feedKeyDown(kKeyL);
  feedKeyUp(kKeyL);
  feedMouseButtonDown(MouseButton::Right, 10, 20);
  feedMouseMove(30, 40);
  feedMouseButtonUp(MouseButton::Right, 30, 40);
  feedFocusLost();
  Canvas canvas = makeCanvas(kCanvasWidth, kCanvasHeight);
  feedFrame(canvas, 1.0 / 60);
  feedQuit();
  ASSERT_TRUE(finishRecording(canvas));
  std::istringstream lines(fileText(recording));
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("#")) continue;
    const std::string verb = line.substr(0, line.find(' '));
    EXPECT_TRUE(named(verb)) << "--help leaves out " << verb;
  }

  for (int code = 0; code <= 255; ++code) {
    const std::string word = keyWord(code);
    // Codes without a name come back as plain digits, which the help need not list.
    if (word.find_first_not_of("0123456789") == std::string::npos) continue;  // a bare code
    EXPECT_TRUE(named(word)) << "--help leaves out the key " << word;
  }
}

#if !defined(_WIN32)
// What the driver prints that does not arrive (a full disk) fails the run, as does a script that
// would never end (/dev/zero).
TEST_F(Driver, OutputThatIsNotWrittenAndEndlessInputFail) {
  const auto script = folder.file("dump.txt");
  writeFileText(script, "dump\nhash\n");
  const auto err = folder.file("err.txt").string();
  EXPECT_EQ(runProgram(QOR_HEADLESS_PATH, {script.string()}, "/dev/full", err), 1);
  EXPECT_NE(fileText(err).find("cannot write to standard output"), std::string::npos);
  EXPECT_EQ(runProgram(QOR_HEADLESS_PATH, {"--help"}, "/dev/full", err), 1);
  // /dev/zero never reaches an end, so the driver has to give up at its size limit instead of
  // reading on.
  EXPECT_EQ(runProgram(QOR_HEADLESS_PATH, {"/dev/zero"}, "", err), 1);
  EXPECT_NE(fileText(err).find("/dev/zero is longer than 32 MiB"), std::string::npos);
}
#endif

}  // namespace
