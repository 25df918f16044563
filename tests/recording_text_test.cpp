// A recording given to qor --play comes from a stranger: it is read only as a regular file of
// bounded size, an unfinished last line is left out, and only the lines a recording writes pass.
#include "app/recording_text.h"

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include <cmath>
#include <limits>

#include "app/frame.h"
#include "app/message_word.h"
#include "app/regular_file.h"
#include "app/version.h"
#include "tests/app_support.h"

namespace {

constexpr const char* kRecordingStart =
    "# QOR III recording\nseed 7\nreset\nset knockdowns 3\nset sens 0.7\nsound off\n";

struct RecordingText : testing::Test {
  TempFolder folder;
};

// Every kind of line a recording writes passes; the driver's own commands, fields the save does
// not hold (a window rectangle of 100000 pixels, fullscreen, a screen) and runs of frames do not.
TEST_F(RecordingText, OnlyTheLinesARecordingWritesPass) {
  const std::string written =
      std::string(kRecordingStart) +
      "key space\nkeyup space\nkey 200\nmousedown right 480 300\nmousemove -5 9000\n"
      "mouseup left 1 2\nfocuslost\nframe 0.016831058\nframe 0\nquit\n"
      "expect-hash 0123456789abcdef\n";
  CheckedRecording recording;
  ScriptError error;
  ASSERT_TRUE(checkRecording(written, recording, error)) << error.message;
  EXPECT_EQ(recording.commands.size(), 16u);
  EXPECT_TRUE(recording.checksFrame);
  EXPECT_EQ(recording.cutLine, 0);

  const char* refused[] = {
      "set savedWindowRect.right 100000",
      "set savedWindowRect.left -2147483648",
      "set fullscreen 1",
      "set st Level2",
      "set hearts 1",
      "savedir /tmp",
      "dump",
      "hash",
      "png /tmp/x.png",
      "frames 2 0.017",
      "frames 4000000000 0.017",
      "frames 0 0.017",
  };
  for (const char* line : refused) {
    SCOPED_TRACE(line);
    EXPECT_FALSE(
        checkRecording(std::string(kRecordingStart) + line + "\nframe 0.017\n", recording, error));
    EXPECT_EQ(error.line, 7);
    EXPECT_TRUE(recording.commands.empty());
  }
}

// A recording names the version that wrote it once, before its other lines; a stranger's version
// word is bounded and holds nothing a terminal would act on. Recordings from before versions were
// named still pass.
TEST_F(RecordingText, AVersionComesFirstAndIsOneSafeWord) {
  const std::string longest(64, '9');
  const struct {
    std::string lines;  // after the header
    bool passes;
    std::string version;  // read, when it passes
    int badLine;          // else the line refused
  } cases[] = {
      {"version 3.0.295+52185aa1b2\nseed 7\n", true, "3.0.295+52185aa1b2", 0},
      {"version 3.0.296+abc+dirty\nseed 7\n", true, "3.0.296+abc+dirty", 0},
      {"version 3.0.0+unknown\n", true, "3.0.0+unknown", 0},
      {"version " + longest + "\n", true, longest, 0},
      {"seed 7\n", true, "", 0},
      {"\n# a comment\nversion 1~rc-2\nseed 7\n", true, "1~rc-2", 0},
      {"seed 7\nversion 3.0.1+a\n", false, "", 3},
      {"version 3.0.1+a\nversion 3.0.1+a\n", false, "", 3},
      {"version\n", false, "", 2},
      {"version 3.0 +a\n", false, "", 2},
      {"version " + longest + "9\n", false, "", 2},
      {"version 3.0\x1b]0;owned\x07\n", false, "", 2},
      {"version 3.0/../x\n", false, "", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    CheckedRecording recording;
    ScriptError error;
    EXPECT_EQ(checkRecording("# QOR III recording\n" + c.lines, recording, error), c.passes)
        << error.message;
    EXPECT_EQ(recording.version, c.version);
    EXPECT_EQ(error.line, c.badLine);
  }
}

// Before it plays, a replay says when another version (or one from before versions were named)
// wrote the recording; its own version's recordings play without a word.
TEST_F(RecordingText, AnotherVersionsRecordingIsNamedBeforeItPlays) {
  const std::string ours(kGameVersion);
  const struct {
    std::string version;
    std::vector<std::string> said;  // each in the note; none: no note
  } cases[] = {
      {ours, {}},
      {ours + "+dirty", {"by version " + ours + "+dirty", "this is " + ours}},
      {"2.9.1+0000000000", {"by version 2.9.1+0000000000", "this is " + ours}},
      {"", {"from before recordings named", "this is " + ours}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    CheckedRecording recording;
    recording.version = c.version;
    const std::string note = otherVersionNote(recording);
    EXPECT_EQ(note.empty(), c.said.empty()) << note;
    for (const std::string& part : c.said) EXPECT_NE(note.find(part), std::string::npos) << note;
    EXPECT_EQ(note.find('\n'), std::string::npos) << "one line";
  }
}

// A kill or a full disk cuts a recording anywhere: the unfinished line would read as another
// value, so it is left out and named; the whole lines before it replay.
TEST_F(RecordingText, AnUnfinishedLastLineIsLeftOut) {
  const struct {
    std::string text;
    std::size_t commands;
    int cutLine;
  } cases[] = {
      {"", 0, 0},
      {"frame 0.01", 0, 1},
      {"seed 7\nframe 0.01", 1, 2},         // "frame 0.016831058" cut
      {"seed 7\nexpect-hash 01234", 1, 2},  // a check cut: not malformed
      {"seed 7\nframe 0.016831058\n", 2, 0},
      {"seed 7\n\n# a comment\nkey spa", 1, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    CheckedRecording recording;
    ScriptError error;
    ASSERT_TRUE(checkRecording(c.text, recording, error)) << error.message;
    EXPECT_EQ(recording.commands.size(), c.commands);
    EXPECT_EQ(recording.cutLine, c.cutLine);
    EXPECT_FALSE(recording.checksFrame);
  }
}

// Anything but a regular file is refused at once: a FIFO is never waited on, /dev/zero and a
// file past the cap are never read to their end.
TEST_F(RecordingText, OnlyARegularFileWithinTheCapIsRead) {
  const std::string good = folder.file("good.txt").string();
  writeFileText(good, std::string(kRecordingStart) + "frame 0.017\n");
  CheckedRecording goodRecording;
  std::string goodProblem;
  EXPECT_TRUE(loadRecordingFile(good, goodRecording, goodProblem)) << goodProblem;
  const std::string huge = folder.file("huge.txt").string();
  writeFileText(huge, "");
  std::filesystem::resize_file(huge, kLargestRecording + 1);  // sparse: no disk used
  struct Case {
    std::string path;
    FileRead read;
    const char* said;
  };
  std::vector<Case> cases = {
      {good, FileRead::Whole, ""},
      {folder.file("missing.txt").string(), FileRead::CannotOpen, "cannot be opened"},
      {huge, FileRead::TooLong, "is too long (more than 32 MiB)"},
  };
#if !defined(_WIN32)
  const std::string fifo = folder.file("fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  cases.push_back({folder.path.string(), FileRead::NotRegular, "is not a regular file"});
  cases.push_back({fifo, FileRead::NotRegular, "is not a regular file"});
  cases.push_back({"/dev/zero", FileRead::NotRegular, "is not a regular file"});
#endif
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::string text = "left over";
    EXPECT_EQ(readRegularFile(c.path, kLargestRecording, text), c.read);
    if (c.read == FileRead::Whole) continue;
    EXPECT_TRUE(text.empty());
    CheckedRecording recording;
    std::string problem;
    EXPECT_FALSE(loadRecordingFile(c.path, recording, problem));
    EXPECT_NE(problem.find("the recording " + c.path + " " + c.said), std::string::npos) << problem;
  }
}

TEST_F(RecordingText, TheCapIsTheLargestSizeRead) {
  const std::string path = folder.file("ten.txt").string();
  writeFileText(path, "0123456789");
  std::string text;
  EXPECT_EQ(readRegularFile(path, 10, text), FileRead::Whole);
  EXPECT_EQ(text, "0123456789");
  EXPECT_EQ(readRegularFile(path, 9, text), FileRead::TooLong);
  EXPECT_TRUE(text.empty());
}

// The replay waits for each frame as long as the frame advances the game at most, whatever a
// recording says; a stranger's 1e11 or 1e300 would overflow the tick count or wait for ever.
TEST_F(RecordingText, AFramesWaitIsCappedAsDtIs) {
  constexpr uint64_t kTicksPerSecond = 1'000'000'000;
  const uint64_t cap = static_cast<uint64_t>(kMaxFrameTime * kTicksPerSecond);
  const struct {
    double seconds;
    uint64_t ticks;
  } cases[] = {
      {0.016, 16'000'000},
      {0, 0},
      {-1, 0},
      {0.2, cap},
      {1e11, cap},
      {1e300, cap},
      {std::numeric_limits<double>::infinity(), cap},
      {std::numeric_limits<double>::quiet_NaN(), cap},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(replayWaitTicks(c.seconds, kTicksPerSecond), c.ticks);
  }
}

// A stranger's word echoed in a message is cut and cannot steer the terminal.
TEST_F(RecordingText, AWordInAMessageIsCutAndShownSafely) {
  const std::string longWord(1'000'000, 'x');
  const struct {
    std::string word;
    std::string shown;
  } cases[] = {
      {"jump", "jump"},
      {longWord, std::string(kLongestEchoedWord, 'x') + "..."},
      {"\x1b]0;owned\x07", "?]0;owned?"},
      // 13 three-byte characters: the cut falls inside the 14th and keeps 13 whole ones.
      // The 40th byte starts a three-byte character: the cut keeps no half of it.
      {std::string(39, 'b') + "\xe4\xb8\xad\xe4\xb8\xad", std::string(39, 'b') + "..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(wordForMessage(c.word), c.shown);
  }
  ScriptError error;
  std::vector<Command> commands;
  EXPECT_FALSE(parseScript("key " + longWord + "\n", commands, error));
  EXPECT_LT(error.message.size(), 100u);
}

}  // namespace
