// The timer: the level's and the run's time to the hundredth, from the game's own clock, drawn
// in the top bar only when the timer is on, and the run's time printed by the driver at the end
// of a recording.
#include "render/timer.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/recording_text.h"
#include "game/view_options.h"
#include "render/hud.h"
#include "render/toolkit.h"
#include "tests/process_support.h"
#include "tests/session_support.h"

namespace {

std::string shown(const char* format, double seconds) {
  const int hundredths = static_cast<int>(seconds * 100 + 1e-6);
  char text[64];
  std::snprintf(text, sizeof text, format, hundredths / 6000, hundredths / 100 % 60,
                hundredths % 100);
  return text;
}

TEST(TimeParts, MinutesSecondsAndHundredthsCutNotRounded) {
  const struct {
    double seconds;
    int minutes, wholeSeconds, hundredths;
  } cases[] = {
      {0, 0, 0, 0},      {-1, 0, 0, 0},         {0.009, 0, 0, 0},
      {0.999, 0, 0, 99}, {59.994, 0, 59, 99},   {60, 1, 0, 0},
      {61.5, 1, 1, 50},  {3599.99, 59, 59, 99}, {6000.01, 100, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    const TimeParts parts = timeParts(c.seconds);
    EXPECT_EQ(parts.minutes, c.minutes);
    EXPECT_EQ(parts.seconds, c.wholeSeconds);
    EXPECT_EQ(parts.hundredths, c.hundredths);
  }
  // A clock summed from 103 frames of 0.05 s shows 5.15, not the 5.14 its last bit would give.
  double clock = 0;
  for (int frame = 0; frame < 103; ++frame) clock += 0.05;
  EXPECT_EQ(timeParts(clock).hundredths, 15);
}

// A scripted session through level 1, the cleared screen and level 2, with frames of 1/60 s and
// of 0.07 s (capped to 0.05): at every level frame the timer shows the script's own clock, summed
// from its frame times, for the level and for the run; with the timer off nothing is drawn.
TEST(Timer, ShowsTheLevelsAndTheRunsTimeFromTheScriptsClock) {
  const std::string script =
      "key space\n"
      "frames 90 0.0166666667\n"
      "frames 40 0.07\n"
      "set st LevelCleared\n"
      "set clearedCountdown 30\n"
      "frames 20 0.05\n"
      "key enter\n"
      "frames 70 0.05\n";
  const struct {
    Language language;
    bool on;
  } cases[] = {{Language::Chinese, true}, {Language::English, true}, {Language::Chinese, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << languageWord(c.language) << (c.on ? " on" : " off"));
    std::vector<DrawnText> drawn;
    noteDrawnTexts(&drawn);
    double level = 0;
    double earlierLevels = 0;
    bool wasCleared = false;
    int checked = 0;
    playSession(std::string("language ") + languageWord(c.language) + "\noption timer " +
                    (c.on ? "1" : "0") + "\n" + script,
                [&](const Canvas&, double elapsed) {
                  if (game.st == LevelCleared) wasCleared = true;
                  if (game.st == Level2 && wasCleared) {
                    earlierLevels += level;
                    level = 0;
                    wasCleared = false;
                  }
                  if (onLevel()) level += elapsed < 0.05 ? elapsed : 0.05;
                  std::vector<std::string> timerTexts;
                  for (const DrawnText& text : drawn) {
                    if (text.x != kTimerLeft) continue;
                    timerTexts.push_back(text.text);
                    EXPECT_LT(text.y + text.pixelSize, kTopBarBottom);
                  }
                  drawn.clear();
                  if (!onLevel()) return;
                  checked += 1;
                  if (!c.on) {
                    EXPECT_TRUE(timerTexts.empty());
                    return;
                  }
                  ASSERT_EQ(timerTexts.size(), 2u);
                  EXPECT_EQ(timerTexts[0], shown(textIn(c.language, TextId::TimerLevel), level));
                  EXPECT_EQ(timerTexts[1],
                            shown(textIn(c.language, TextId::TimerRun), earlierLevels + level));
                });
    noteDrawnTexts(nullptr);
    language = kDefaultLanguage;
    viewOptions = ViewOptions{};
    EXPECT_EQ(checked, 200);
  }
}

// The driver prints the run's time after a recording, and only after a recording.
TEST(Timer, TheDriverPrintsTheRunsTimeAtTheEndOfARecording) {
  TempFolder folder;
  const std::string session = "seed 5\nreset\nkey space\nframes 100 0.05\nframes 3 0.07\nhash\n";
  const struct {
    const char* what;
    std::string text;
    const char* expected;
  } cases[] = {
      {"recording", std::string(kRecordingHeader) + "\n" + session, "run-time=0:05.15\n"},
      {"script", session, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeFileText(folder.file("session.txt"), c.text);
    ASSERT_EQ(runProgram(QOR_HEADLESS_PATH, {folder.file("session.txt").string()},
                         folder.file("out.txt").string()),
              0);
    const std::string out = fileText(folder.file("out.txt"));
    const std::size_t hashEnd = out.find('\n');
    ASSERT_NE(hashEnd, std::string::npos);
    EXPECT_EQ(out.substr(hashEnd + 1), c.expected);
  }
}

}  // namespace
