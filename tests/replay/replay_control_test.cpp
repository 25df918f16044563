// A steered replay lands on the frame straight play draws, wherever, however and at whatever speed
// it is sought, and keyframes bring back the whole game and its lasting sounds.
#include "app/replay_control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/input.h"
#include "app/present.h"
#include "app/save.h"
#include "render/sprites.h"

namespace {

// The recorded play-through of the driver's tests, as a recording writes it: its driver-only
// lines left out and each run of frames written a frame a line.
std::string playthroughAsRecording() {
  std::ifstream in(std::filesystem::path(QOR_SOURCE_DIR) / "tests/fixtures/playthrough.txt");
  std::string text = std::string(kRecordingHeader) + "\nseed 1\nreset\n";
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "frames") {
      int count = 0;
      std::string seconds;
      words >> count >> seconds;
      for (int i = 0; i < count; ++i) text += "frame " + seconds + "\n";
    } else if (command != "savedir" && command != "dump" && command != "hash" && command != "png") {
      text += line + "\n";
    }
  }
  return text;
}

CheckedRecording checked(const std::string& text) {
  CheckedRecording recording;
  ScriptError error;
  EXPECT_TRUE(checkRecording(text, recording, error)) << error.line << ": " << error.message;
  return recording;
}

// The next samples a mixer gives, from a copy, so the mixer itself stays where it stands.
std::vector<float> nextSamples(const Mixer& mixer) {
  Mixer copy = mixer;
  std::vector<float> samples(2 * 2048);
  mixSamples(copy, samples.data(), 2048);
  return samples;
}

// What straight play shows after each frame: the canvas's hash and the moments the tests seek.
struct StraightFrame {
  uint64_t hash;
  ScreenState st;
  double scareTimer;
  bool fullscreen;
};

struct ReplayControl : testing::Test {
  static void SetUpTestSuite() {
    decodeAllSprites();
    setShellActions({toggleWindowlessFullscreen, [] {}});
    keepNoSave();
    recording = new CheckedRecording(checked(playthroughAsRecording()));
    start = new GameSnapshot(takeSnapshot());
    straight = new std::vector<StraightFrame>;
    Replay replay;
    Canvas canvas = makeCanvas(kCanvasWidth, kCanvasHeight);
    startReplay(replay, *recording, false);
    for (ReplayStep step; (step = playReplay(replay, canvas)) != ReplayStep::Ended;) {
      if (step == ReplayStep::Frame) {
        straight->push_back({hashPixels(canvas), game.st, game.scareTimer, game.fullscreen});
      }
    }
    fullRunKeyframes = new std::vector<Keyframe>(replay.keyframes);
    endReplay(replay);
  }

  static CheckedRecording* recording;
  static std::vector<Keyframe>* fullRunKeyframes;
  static GameSnapshot* start;
  static std::vector<StraightFrame>* straight;

  Replay replay;
  Canvas canvas = makeCanvas(kCanvasWidth, kCanvasHeight);

  // Each replay starts from the globals the straight one started from; only the tests of the
  // sound run the replay's mixer, the dearest part of a frame in this build.
  void SetUp() override { restart(false); }
  void restart(bool withSound) {
    endReplay(replay);
    restoreSnapshot(*start);
    startReplay(replay, *recording, withSound);
  }
  void TearDown() override { endReplay(replay); }

  void playTo(int frame) {
    while (replay.frame < frame) ASSERT_NE(playReplay(replay, canvas), ReplayStep::Ended);
  }

  void seekAndLand() {
    for (int calls = 0; !advanceSeek(replay, canvas, 7); ++calls) {
      ASSERT_LT(calls, 10000) << "the seek never lands";
    }
  }

  uint64_t straightHash(int frame) const { return (*straight)[std::size_t(frame - 1)].hash; }

  // The frame on the canvas is straight play's, and so are the next ones.
  void expectStraightFrom(int frames) {
    ASSERT_GE(replay.frame, 1);
    EXPECT_EQ(hashPixels(canvas), straightHash(replay.frame)) << "at frame " << replay.frame;
    for (int i = 0; i < frames && replay.frame < replayFrameCount(replay); ++i) {
      ASSERT_EQ(playReplay(replay, canvas), ReplayStep::Frame);
      ASSERT_EQ(hashPixels(canvas), straightHash(replay.frame)) << "at frame " << replay.frame;
    }
  }

  // The first frame of straight play where `begins` holds and did not the frame before.
  int firstFrameWhere(bool (*begins)(const StraightFrame& before, const StraightFrame& now)) const {
    for (std::size_t i = 1; i < straight->size(); ++i) {
      if (begins((*straight)[i - 1], (*straight)[i])) return static_cast<int>(i) + 1;
    }
    return 0;
  }
};

CheckedRecording* ReplayControl::recording = nullptr;
GameSnapshot* ReplayControl::start = nullptr;
std::vector<StraightFrame>* ReplayControl::straight = nullptr;
std::vector<Keyframe>* ReplayControl::fullRunKeyframes = nullptr;

TEST_F(ReplayControl, TheFixtureRunsLongerThanSeveralKeyframesAndSeconds) {
  EXPECT_GT(replayFrameCount(replay), 6 * kKeyframeFrames);
  EXPECT_GT(replayLength(replay), 4 * kReplaySeekSeconds);
  EXPECT_EQ(std::size_t(replayFrameCount(replay)), straight->size());
}

struct SeekCase {
  const char* name;
  int from;          // the frame played to before the key, straight
  bool firstPassed;  // the whole recording ran once before, so every keyframe is there
  ReplayKey key;
  int tenth;
  int speed;  // index into kReplaySpeeds: the table holds every speed
};

// Where each key must land, from the recording's own times rather than the replay's answer: the
// first frame whose end is at or past the moment asked for.
int expectedLanding(const Replay& replay, const SeekCase& c) {
  const int count = replayFrameCount(replay);
  const double now = replay.frameEnds[std::size_t(c.from - 1)];
  double moment = 0;
  switch (c.key) {
    case ReplayKey::ToStart:
      return 1;
    case ReplayKey::ToEnd:
      return count;
    case ReplayKey::BackSeconds:
      moment = now - kReplaySeekSeconds;
      break;
    case ReplayKey::OnSeconds:
      moment = now + kReplaySeekSeconds;
      break;
    default:
      moment = replayLength(replay) * c.tenth / 10.0;
      break;
  }
  for (int frame = 1; frame <= count; ++frame) {
    if (replay.frameEnds[std::size_t(frame - 1)] >= moment) return frame;
  }
  return count;
}

const SeekCase kSeekCases[] = {
    {"back five seconds", 500, false, ReplayKey::BackSeconds, 0, 2},
    {"back five seconds from the first seconds", 40, false, ReplayKey::BackSeconds, 0, 0},
    {"on five seconds past what has run", 300, false, ReplayKey::OnSeconds, 0, 1},
    {"on five seconds over keyframes", 300, true, ReplayKey::OnSeconds, 0, 5},
    {"to the start", 600, true, ReplayKey::ToStart, 0, 3},
    {"to the end, never run", 10, false, ReplayKey::ToEnd, 0, 4},
    {"to the end, run before", 10, true, ReplayKey::ToEnd, 0, 0},
    {"to the first tenth", 250, false, ReplayKey::ToTenth, 0, 5},
    {"to the third tenth, back", 1800, true, ReplayKey::ToTenth, 3, 1},
    {"to the fourth tenth, on past what has run", 100, false, ReplayKey::ToTenth, 4, 2},
    {"to the ninth tenth", 100, true, ReplayKey::ToTenth, 9, 3},
};

TEST_F(ReplayControl, EverySeekAtEverySpeedLandsOnStraightPlaysFrame) {
  for (const SeekCase& c : kSeekCases) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(kReplaySpeeds[c.speed]) + "x");
    restart(false);
    if (c.firstPassed) {
      replay.keyframes = *fullRunKeyframes;
      seekReplay(replay, c.from);
      seekAndLand();
    } else {
      playTo(c.from);
    }
    replay.speed = c.speed;
    pressReplayKey(replay, c.key, c.tenth);
    ASSERT_TRUE(replaySeeking(replay));
    EXPECT_TRUE(replayBarShown(replay));
    seekAndLand();
    EXPECT_FALSE(replaySeeking(replay));
    EXPECT_EQ(replay.frame, expectedLanding(replay, c));
    EXPECT_EQ(replay.speed, c.speed);
    expectStraightFrom(10);
  }
}

// However far a seek goes, it plays no more frames than a keyframe apart, once the recording has
// run that far.
TEST_F(ReplayControl, ASeekPlaysAtMostOneKeyframeIntervalOnceRun) {
  ASSERT_EQ(fullRunKeyframes->size(), std::size_t(replayFrameCount(replay) / kKeyframeFrames) + 1);
  replay.keyframes = *fullRunKeyframes;
  for (int target : {1, kKeyframeFrames, kKeyframeFrames + 1, 5 * kKeyframeFrames - 1,
                     replayFrameCount(replay), 2}) {
    seekReplay(replay, target);
    EXPECT_TRUE(advanceSeek(replay, canvas, kKeyframeFrames)) << "to frame " << target;
    EXPECT_EQ(replay.frame, target);
    EXPECT_EQ(hashPixels(canvas), straightHash(target)) << "to frame " << target;
  }
}

bool scareBegins(const StraightFrame& before, const StraightFrame& now) {
  return before.scareTimer <= 0 && now.scareTimer > 0;
}

bool deathBegins(const StraightFrame& before, const StraightFrame& now) {
  return before.st != Dead && now.st == Dead;
}

// Frame steps over the moments that change most from one frame to the next, both ways; over the
// scare with the sound of each frame as straight play left it (the death's run is left silent:
// mixing in this build costs more than drawing).
TEST_F(ReplayControl, FrameStepsBackAndForthOverAScareAndADeath) {
  struct Moment {
    const char* name;
    bool (*begins)(const StraightFrame&, const StraightFrame&);
    bool withSound;
  };
  for (const Moment& moment :
       {Moment{"scare", scareBegins, true}, Moment{"death", deathBegins, false}}) {
    SCOPED_TRACE(moment.name);
    restart(moment.withSound);
    const int at = firstFrameWhere(moment.begins);
    ASSERT_GT(at, 4) << "the play-through has no " << moment.name;
    if (!moment.withSound) replay.keyframes = *fullRunKeyframes;
    seekReplay(replay, at - 4);
    seekAndLand();
    std::vector<std::vector<float>> sounds;
    for (int frame = at - 4; frame <= at + 4; ++frame) {
      playTo(frame);
      sounds.push_back(nextSamples(replay.sound));
    }
    pressReplayKey(replay, ReplayKey::PauseOrResume);
    for (int back = 0; back < 8; ++back) {
      pressReplayKey(replay, ReplayKey::StepBack);
      seekAndLand();
      EXPECT_EQ(replay.frame, at + 3 - back);
      EXPECT_EQ(hashPixels(canvas), straightHash(replay.frame));
      EXPECT_EQ(nextSamples(replay.sound), sounds[std::size_t(7 - back)]);
    }
    for (int on = 0; on < 8; ++on) {
      pressReplayKey(replay, ReplayKey::StepForward);
      seekAndLand();
      EXPECT_EQ(replay.frame, at - 3 + on);
      EXPECT_EQ(hashPixels(canvas), straightHash(replay.frame));
      EXPECT_EQ(nextSamples(replay.sound), sounds[std::size_t(on + 1)]);
    }
    EXPECT_TRUE(replay.paused);
  }
}

// Record, copy, restore: the same next thousand frames and random draws.
TEST_F(ReplayControl, AKeyframeBringsBackTheSameNextThousandFrames) {
  replay.keyframes = *fullRunKeyframes;
  seekReplay(replay, 250);
  seekAndLand();
  const Keyframe kept{replay.frame, replay.nextCommand, takeSnapshot(), replay.sound,
                      replay.samplesOwed};
  std::vector<uint64_t> first;
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(playReplay(replay, canvas), ReplayStep::Frame);
    first.push_back(hashPixels(canvas) ^ randomState);
  }
  restoreSnapshot(kept.state);
  replay.frame = kept.frame;
  replay.nextCommand = kept.nextCommand;
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(playReplay(replay, canvas), ReplayStep::Frame);
    ASSERT_EQ(hashPixels(canvas) ^ randomState, first[std::size_t(i)]) << "frame " << i;
  }
}

// Each global the snapshot lists comes back, whatever happened to it since.
TEST_F(ReplayControl, RestoringASnapshotPutsBackEveryGlobal) {
  playTo(200);
  const GameSnapshot kept = takeSnapshot();
  const GameState gameThen = game;
  const uint32_t randomThen = randomState;
  const Language languageThen = language;
  const bool soundThen = soundOn;
  const ScreenState heardThen = screenHeard;
  game.hearts = 0;
  game.st = Ending;
  std::strcpy(game.message, "changed");
  randomInt();
  language = languageThen == Language::English ? Language::Chinese : Language::English;
  soundOn = !soundThen;
  screenHeard = heardThen == Ending ? Title : Ending;
  emitCue(CueKind::Pump);
  restoreSnapshot(kept);
  EXPECT_EQ(std::memcmp(&game, &gameThen, sizeof game), 0);
  EXPECT_EQ(randomState, randomThen);
  EXPECT_EQ(language, languageThen);
  EXPECT_EQ(soundOn, soundThen);
  EXPECT_EQ(screenHeard, heardThen);
  EXPECT_EQ(pendingCues.count, 0);
}

TEST_F(ReplayControl, SpeedKeysHalveAndDoubleWithinTheirRangeAndPaceTheFrames) {
  playTo(10);
  const double recorded =
      replayWaitSeconds(replay.commands[replay.frameCommands[std::size_t(replay.frame)]].seconds);
  struct Press {
    ReplayKey key;
    double speed;
  };
  const Press presses[] = {
      {ReplayKey::Slower, 0.5}, {ReplayKey::Slower, 0.25}, {ReplayKey::Slower, 0.25},
      {ReplayKey::Faster, 0.5}, {ReplayKey::Faster, 1},    {ReplayKey::Faster, 2},
      {ReplayKey::Faster, 4},   {ReplayKey::Faster, 8},    {ReplayKey::Faster, 8}};
  for (const Press& press : presses) {
    pressReplayKey(replay, press.key);
    EXPECT_EQ(kReplaySpeeds[replay.speed], press.speed);
    EXPECT_DOUBLE_EQ(secondsBeforeNextFrame(replay), recorded / press.speed);
    EXPECT_FALSE(replayBarShown(replay));
  }
}

TEST_F(ReplayControl, FrameStepsWaitForAPauseAndStopAtTheEnds) {
  playTo(20);
  pressReplayKey(replay, ReplayKey::StepForward);
  pressReplayKey(replay, ReplayKey::StepBack);
  EXPECT_FALSE(replaySeeking(replay)) << "steps while playing";
  pressReplayKey(replay, ReplayKey::PauseOrResume);
  EXPECT_TRUE(replayBarShown(replay));
  pressReplayKey(replay, ReplayKey::ToStart);
  seekAndLand();
  pressReplayKey(replay, ReplayKey::StepBack);
  seekAndLand();
  EXPECT_EQ(replay.frame, 1);
  EXPECT_EQ(hashPixels(canvas), straightHash(1));
  pressReplayKey(replay, ReplayKey::ToEnd);
  seekAndLand();
  pressReplayKey(replay, ReplayKey::StepForward);
  EXPECT_FALSE(replaySeeking(replay)) << "a step past the last frame";
  EXPECT_EQ(replay.frame, replayFrameCount(replay));
  pressReplayKey(replay, ReplayKey::PauseOrResume);
  EXPECT_FALSE(replayBarShown(replay));
}

// The sound device is handed the mixer of the moment a seek lands, not one frame's worth of its
// way there, and the cues of the frames on the way reach no sink.
Mixer adopted;
int adoptions = 0;
int cuesPassedOn = 0;

TEST_F(ReplayControl, ASeekIsSilentOnItsWayAndHandsOverTheSoundOfWhereItLands) {
  endReplay(replay);
  setCueSink([](const Cue*, int count) { cuesPassedOn += count; });
  restart(true);
  replay.adoptSound = [](const Mixer& mixer) {
    adopted = mixer;
    ++adoptions;
  };
  playTo(30);
  EXPECT_GT(cuesPassedOn, 0);
  for (const int target : {200, 100}) {
    cuesPassedOn = 0;
    adoptions = 0;
    seekReplay(replay, target);
    seekAndLand();
    EXPECT_EQ(cuesPassedOn, 0);
    EXPECT_EQ(adoptions, 1);
    EXPECT_EQ(nextSamples(adopted), nextSamples(replay.sound));
  }
  ASSERT_EQ(playReplay(replay, canvas), ReplayStep::Frame);
  EXPECT_GT(cuesPassedOn, 0);
  endReplay(replay);
  setCueSink(nullptr);
}

// A window of the test's own: F11 puts it in the fullscreen the record then holds, as the real
// window does, and counts the toggles that found it disagreeing with the record (the real window
// would then keep a fullscreen rectangle as the one to return to).
bool windowFullscreen = false;
int togglesOnADisagreement = 0;

void toggleTheWindow() {
  if (windowFullscreen != game.fullscreen) ++togglesOnADisagreement;
  toggleWindowlessFullscreen();
  windowFullscreen = game.fullscreen;
}

bool fullscreenBegins(const StraightFrame& before, const StraightFrame& now) {
  return !before.fullscreen && now.fullscreen;
}

bool fullscreenEnds(const StraightFrame& before, const StraightFrame& now) {
  return before.fullscreen && !now.fullscreen;
}

// A seek across the recording's F11 presses leaves the window as fullscreen as the record is where
// it lands, and the frames on the canvas are straight play's however the window stands.
TEST_F(ReplayControl, AfterASeekTheWindowTakesTheRecordsFullscreen) {
  setShellActions({toggleTheWindow, [] {}});
  const int on = firstFrameWhere(fullscreenBegins);
  const int off = firstFrameWhere(fullscreenEnds);
  ASSERT_GT(on, 5) << "the play-through never goes fullscreen";
  ASSERT_GT(off, on + 5) << "the play-through never leaves fullscreen";
  struct Case {
    const char* name;
    int from;
    bool firstPassed;  // every keyframe taken already
    int to;            // 0: a step back while paused
  };
  const Case cases[] = {
      {"back from fullscreen to before it", on + 3, false, on - 5},
      {"back from fullscreen to the start", off - 1, true, 1},
      {"on into fullscreen over keyframes", 2, true, on + 2},
      {"on past the whole of fullscreen", on - 1, false, off + 2},
      {"back from after fullscreen into it", off + 9, true, off - 2},
      {"a step back into fullscreen", off, false, 0},
      {"a step back out of fullscreen", on, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart(false);
    windowFullscreen = false;
    togglesOnADisagreement = 0;
    replay.adoptWindow = [] { windowFullscreen = game.fullscreen; };
    if (c.firstPassed) replay.keyframes = *fullRunKeyframes;
    playTo(c.from);
    ASSERT_EQ(windowFullscreen, game.fullscreen);
    if (c.to == 0) {
      pressReplayKey(replay, ReplayKey::PauseOrResume);
      pressReplayKey(replay, ReplayKey::StepBack);
    } else {
      seekReplay(replay, c.to);
    }
    seekAndLand();
    const bool recorded = (*straight)[std::size_t(replay.frame - 1)].fullscreen;
    EXPECT_EQ(game.fullscreen, recorded) << "at frame " << replay.frame;
    EXPECT_EQ(windowFullscreen, recorded) << "at frame " << replay.frame;
    EXPECT_EQ(togglesOnADisagreement, 0);
    expectStraightFrom(off + 5 - replay.frame);
    EXPECT_EQ(windowFullscreen, game.fullscreen);
    EXPECT_EQ(togglesOnADisagreement, 0);
  }
  setShellActions({toggleWindowlessFullscreen, [] {}});
}

// Recordings that end the game early, or hold no frame, end the replay as straight play does.
TEST(ReplayEdges, ARecordingWithoutFramesHasNothingToSeek) {
  Canvas canvas = makeCanvas(kCanvasWidth, kCanvasHeight);
  Replay replay;
  startReplay(replay, checked(std::string(kRecordingHeader) + "\nseed 3\nreset\nkey space\n"));
  for (ReplayKey key :
       {ReplayKey::ToEnd, ReplayKey::ToStart, ReplayKey::OnSeconds, ReplayKey::ToTenth}) {
    pressReplayKey(replay, key, 5);
    EXPECT_FALSE(replaySeeking(replay));
  }
  EXPECT_EQ(replayLength(replay), 0);
  EXPECT_EQ(playReplay(replay, canvas), ReplayStep::Ended);
  endReplay(replay);
}

TEST(ReplayEdges, ASeekPastTheRecordingsQuitEndsTheGameThere) {
  Canvas canvas = makeCanvas(kCanvasWidth, kCanvasHeight);
  Replay replay;
  std::string text = std::string(kRecordingHeader) + "\nseed 3\nreset\n";
  for (int i = 0; i < 10; ++i) text += "frame 0.016\n";
  text += "quit\n";
  for (int i = 0; i < 10; ++i) text += "frame 0.016\n";
  startReplay(replay, checked(text));
  seekReplay(replay, 15);
  EXPECT_TRUE(advanceSeek(replay, canvas, 100));
  EXPECT_TRUE(replay.over);
  EXPECT_EQ(replay.frame, 10);
  EXPECT_EQ(playReplay(replay, canvas), ReplayStep::Ended);
  endReplay(replay);
}

// With the aim toggled, a held aim key's repeats flip nothing. A seek back into the time the key
// was held must find it held, though the watcher's own moment had it up.
TEST(ReplayEdges, AHeldAimKeysRepeatAfterASeekFindsItStillHeld) {
  std::string text = std::string(kRecordingHeader) + "\nseed 3\nreset\noption aimToggle 1\n";
  const auto frames = [&text](int count) {
    for (int i = 0; i < count; ++i) text += "frame 0.016\n";
  };
  text += "key space\n";
  frames(10);
  text += "key shift\n";
  frames(200);
  text += "key shift\n";
  frames(20);
  text += "keyup shift\n";
  frames(20);
  const GameSnapshot start = takeSnapshot();
  Canvas canvas = makeCanvas(kCanvasWidth, kCanvasHeight);
  std::vector<uint64_t> straight;
  Replay replay;
  startReplay(replay, checked(text), false);
  while (playReplay(replay, canvas) != ReplayStep::Ended) straight.push_back(hashPixels(canvas));
  ASSERT_TRUE(game.aimKeyHeld) << "the repeat left the toggled aim up";
  seekReplay(replay, 150);
  while (!advanceSeek(replay, canvas, 7)) {
  }
  ASSERT_EQ(replay.frame, 150);
  while (playReplay(replay, canvas) == ReplayStep::Frame) {
    ASSERT_EQ(hashPixels(canvas), straight[std::size_t(replay.frame - 1)])
        << "at frame " << replay.frame;
  }
  endReplay(replay);
  restoreSnapshot(start);
}

// A stranger's huge times pace the replay as the window always has: capped at the longest step.
TEST(ReplayEdges, FrameTimesAreCappedAsTheWindowWaits) {
  Replay replay;
  startReplay(replay, checked(std::string(kRecordingHeader) +
                              "\nframe 1e300\nframe 0.02\nframe 0\nframe 0.07\n"));
  const std::array<double, 4> ends = {0.05, 0.07, 0.07, 0.12};
  ASSERT_EQ(replay.frameEnds.size(), ends.size());
  for (std::size_t i = 0; i < ends.size(); ++i) EXPECT_DOUBLE_EQ(replay.frameEnds[i], ends[i]);
  struct Moment {
    double seconds;
    int frame;
  };
  for (const Moment m : {Moment{-5, 1}, Moment{0, 1}, Moment{0.06, 2}, Moment{0.07, 2},
                         Moment{0.08, 4}, Moment{99, 4}}) {
    EXPECT_EQ(replayFrameAt(replay, m.seconds), m.frame) << m.seconds;
  }
  endReplay(replay);
}

}  // namespace
