// The page's own session: a long one's recording is completed where a replay still reads it, with
// the check of the last frame drawn, and records nothing after.
#include "platform/web/page_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/platform.h"
#include "app/recording.h"
#include "app/recording_text.h"
#include "tests/app_support.h"

namespace {

TEST(PageSession, ALongSessionIsCompletedWhereAReplayStillReadsIt) {
  TempFolder folder;
  setSaveFolder(folder.path.string());
  startGame();
  const std::string path = folder.file("session.txt").string();
  ASSERT_TRUE(startRecording(path, 5));
  const Canvas lastFrame = makeCanvas(kCanvasWidth, kCanvasHeight);
  // A smaller bound than the page's, so the test writes less; each pass stands for a frame's
  // input, far more mouse moves than a frame ever brings.
  constexpr std::size_t kLargest = kSessionMargin * 4;
  constexpr int kMovesAFrame = 2000;
  int passes = 0;
  while (!keepSessionBounded(lastFrame, kLargest)) {
    ASSERT_LT(++passes, 5000) << "the recording was never completed";
    for (int i = 0; i < kMovesAFrame; ++i) feedMouseMove(i % kCanvasWidth, i % kCanvasHeight);
  }
  const auto size = std::filesystem::file_size(path);
  EXPECT_LE(size, kLargest);
  EXPECT_GT(size, kLargest - kSessionMargin - kMovesAFrame * 20);
  feedMouseMove(1, 1);
  EXPECT_EQ(std::filesystem::file_size(path), size) << "nothing is recorded after";
  EXPECT_TRUE(keepSessionBounded(lastFrame, kLargest));

  CheckedRecording recording;
  std::string problem;
  ASSERT_TRUE(loadRecordingFile(path, recording, problem)) << problem;
  EXPECT_TRUE(recording.checksFrame);
  EXPECT_EQ(recording.commands.back().hash, hashPixels(lastFrame));
}

}  // namespace
