// qor-record-playthrough: plays the whole game as a watchful player and writes the driver script
// of everything it did, so that qor-headless replays the same game exactly.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/script.h"
#include "game/game.h"
#include "tools/headless/commands.h"

namespace {

// Plays the game by rule and keeps a script of every step. The players in playLevel1 and
// playLevel2 read the game state before each frame and act through input, which both records a
// line and runs it at once, while frame runs immediately and is only counted. The counted frames
// are written as one line before anything else is recorded, so the script keeps the order of play.
// All of this shares rec, and main writes the file only after the whole game has been played.
constexpr const char* kUsage = R"(usage: qor-record-playthrough SCRIPT FOLDER

Plays two runs of both levels through the driver's commands, looking at the state before each
frame as a player looks at the screen, and writes what it did to SCRIPT as a driver script. The
script names its scratch folder $DIR; the recording itself uses FOLDER, which must be empty. The
driver's output (dumps, hashes) goes to standard output, as qor-headless would print it.
)";

constexpr const char* kFolderMark = "$DIR";
constexpr const char* kShortFrame = "0.05";
constexpr const char* kGameFrame = "0.016666666666666666";  // the game's own 1/60 s
// 120 frames of 1/60 s are two seconds.
constexpr int kGameFrameCount = 120;                        // level 2 begins at the game's own rate
constexpr int kLevel2Picture = 300;   // the frame of level 2 that is kept as a picture
constexpr int kGiveUpFrames = 4000;   // a level that lasts longer than this is a failed recording
constexpr double kDragDeadZone = 12;  // smaller corrections of the view are not worth a drag
constexpr double kLastMomentToStep = 0.35;  // VOK's aim time left when the step aside begins

// The pending frames all ran at frameTime, which is why it changes only through setFrameTime.
// frameTime is kept as text so that the replay parses the very digits that were played.
struct Recording {
  std::string folder;
  std::vector<std::string> lines;
  const char* frameTime = kShortFrame;
  int pendingFrames = 0;  // frames run since the last line, written as one "frames" line
  int mouseX = 480;
  int mouseY = 300;
  bool buttonHeld = false;
};

Recording rec;

// The folder's real path goes only into the text that is run; the recorded line keeps the mark. A
// line that does not parse ends the program before the script file is opened.
void runLine(const std::string& line) {
  std::string text = line;
  for (std::size_t at; (at = text.find(kFolderMark)) != std::string::npos;) {
    text.replace(at, std::string(kFolderMark).size(), rec.folder);
  }
  std::vector<Command> commands;
  ScriptError error;
  if (!parseScript(text, commands, error)) {
    std::fprintf(stderr, "qor-record-playthrough: %s: %s\n", line.c_str(), error.message.c_str());
    std::exit(1);
  }
  for (const Command& command : commands) runCommand(command);
}

// Six pending frames become "frames 6 0.05", a single one "frame 0.05", and none writes nothing.
void writePendingFrames() {
  if (rec.pendingFrames == 0) return;
  rec.lines.push_back(rec.pendingFrames == 1
                          ? std::string("frame ") + rec.frameTime
                          : "frames " + std::to_string(rec.pendingFrames) + " " + rec.frameTime);
  rec.pendingFrames = 0;
}

void input(const std::string& line) {
  // The frames already run came before this input, so their line has to stand before it.
  writePendingFrames();
  rec.lines.push_back(line);
  runLine(line);
}

// The text is recorded but not run. It may hold several lines, each of which must start with # to
// be skipped on replay.
void comment(const std::string& text) {
  writePendingFrames();
  rec.lines.emplace_back();
  rec.lines.push_back(text);
}

void setFrameTime(const char* seconds) {
  // The pending frames ran at the old time and must be written with it.
  writePendingFrames();
  rec.frameTime = seconds;
}

void frame() {
  runLine(std::string("frame ") + rec.frameTime);
  ++rec.pendingFrames;
}

void frames(int count) {
  for (int i = 0; i < count; ++i) frame();
}

// The dump and hash are recorded as well as run, so a replay prints them at the same points and
// the two outputs can be compared. Pass nullptr for no picture.
void checkpoint(const char* picture) {
  input("dump");
  input("hash");
  if (picture) input(std::string("png ") + kFolderMark + "/" + picture);
}

void grab(const char* button) {
  // Every grab starts at the same point, and a release without a drag in between happens there
  // too.
  rec.mouseX = 480;
  rec.mouseY = 300;
  rec.buttonHeld = true;
  input(std::string("mousedown ") + button + " 480 300");
}

void letGo(const char* button) {
  rec.buttonHeld = false;
  input(std::string("mouseup ") + button + " " + std::to_string(rec.mouseX) + " " +
        std::to_string(rec.mouseY));
}

// Drags the view so that the given view offset comes under the reticle.
void dragTo(double offsetX, double offsetY) {
  if (!game.dragging || !game.aimHeld) return;
  const double dx = offsetX - game.viewOffset.x;
  const double dy = offsetY - game.viewOffset.y;
  // One axis beyond the dead zone is enough for a drag.
  if (std::abs(dx) < kDragDeadZone && std::abs(dy) < kDragDeadZone) return;
  // One pixel of mouse travel moves the view by sens, so the distance is divided by it: at 0.7 an
  // offset of 21 takes 30 pixels, counted from the last position the game saw.
  rec.mouseX = game.lastMouseX + static_cast<int>(std::lround(dx / game.sens));
  rec.mouseY = game.lastMouseY + static_cast<int>(std::lround(dy / game.sens));
  input("mousemove " + std::to_string(rec.mouseX) + " " + std::to_string(rec.mouseY));
}

// The careful player drags, fires whenever Z19 is in the sights and steps aside from every
// wind-up; the slow one fires once a second at most, never drags and misses every third wind-up.
struct Level1Player {
  bool careful;
};

void playLevel1(Level1Player player) {
  input("key n");
  frames(6);
  checkpoint(player.careful ? "level1.png" : nullptr);
  grab("right");
  int downsSeen = game.stalkerDowns;
  int windups = 0;
  bool inWindup = false;
  bool scareShown = false;
  for (int n = 1; game.st == Level1 && n <= kGiveUpFrames; ++n) {
    // Counts a wind-up only on the first frame it is seen, not on each frame it lasts.
    if (game.windupTimer > 0 && !inWindup) ++windups;
    inWindup = game.windupTimer > 0;
    // The slow player reacts to wind-ups 1 and 2, misses 3, reacts to 4 and 5, misses 6.
    const bool seesWindup = player.careful || windups % 3 != 0;
    // Comparing the start times allows one step for each wind-up: once a dodge has begun after the
    // wind-up did, no second one follows.
    if (seesWindup && game.windupTimer > 0 && game.dodgeTimer == 0 &&
        game.dodgeStartedAt < game.windupStartedAt) {
      input("key down");
    }
    if (game.stalkerDownTimer > 0) {
      if (rec.buttonHeld) letGo("right");
      // While the enemy is down there is time to top up a part-used magazine; in the fight below,
      // only an empty one is reloaded.
      if (game.ammo < kMagazineSize && game.reloading == 0) input("key r");
    } else {
      if (!rec.buttonHeld) grab("right");
      if (game.ammo == 0 && game.reloading == 0) input("key r");
      if (player.careful) dragTo(enemyPanToReticle(), 0);
      // Twenty frames of 0.05 s make one second between the slow player's chances to fire.
      const bool ready = player.careful || n % 20 == 0;
      if (ready && game.pumpTimer == 0 && game.reloading == 0 && game.ammo > 0 &&
          stalkerInSights()) {
        input("key space");
      }
    }
    if (player.careful && n == 120) input("key f11");
    // The second press undoes the first, 40 frames later.
    if (player.careful && n == 160) input("key f11");
    if (player.careful && n == 200) {
      input("focuslost");
      // No mouseup is recorded here; clearing the flag makes a later pass grab again, once the
      // enemy is up.
      rec.buttonHeld = false;
    }
    frame();
    if (game.stalkerDowns != downsSeen) {
      downsSeen = game.stalkerDowns;
      // The last knock-down is left out, because playWholeGame takes a checkpoint as soon as the
      // level returns.
      if (downsSeen < kStalkerDownsToClear) checkpoint(nullptr);
    }
    if (!player.careful && game.jump > 0 && !scareShown) {
      scareShown = true;
      input(std::string("png ") + kFolderMark + "/scare.png");
    }
  }
  // The level can end with the button still held, and the next grab should start from a released
  // one.
  if (rec.buttonHeld) letGo("right");
}

// The winner aims, drags VOK under the reticle and steps aside at the last moment of each aim;
// the careless player shoots from the hip now and then and steps aside before VOK aims.
void playLevel2(bool wins) {
  input("key shift");
  grab("left");
  for (int n = 1; game.st == Level2 && n <= kGiveUpFrames; ++n) {
    // Frame 121 is the first slow-rate one. In the second run the time is already kShortFrame, so
    // this only closes the pending line.
    if (n == kGameFrameCount + 1) setFrameTime(kShortFrame);
    if (wins && n == kLevel2Picture) input(std::string("png ") + kFolderMark + "/level2.png");
    if (wins) {
      // The window of 0.35 s spans about seven frames of 0.05 s, and the start times again allow
      // one step for each aim.
      if (game.gunmanAiming && game.rt > 0 && game.rt <= kLastMomentToStep &&
          game.dodgeTimer == 0 && game.dodgeStartedAt < game.aimStartedAt) {
        input("key down");
      }
      if (game.ammo == 0 && game.reloading == 0) input("key r");
      dragTo(enemyPanToReticle(), 0);
      if (game.pumpTimer == 0 && game.reloading == 0 && game.ammo > 0 &&
          game.aimBlend >= kAimedThreshold && gunmanInSights()) {
        input("key space");
      }
    } else {
      if (n % 20 == 0 && game.ammo > 0 && game.pumpTimer == 0) input("key space");
      if (game.ammo == 0 && game.reloading == 0) input("key r");
      // Steps while VOK is not yet aiming, so the dodge is begun too early to answer the aim
      // itself.
      if (!game.gunmanAiming && game.rt <= 0.2 && game.dodgeTimer == 0 && game.runClock > 4) {
        input("key down");
      }
    }
    frame();
  }
  if (rec.buttonHeld) letGo("left");
  input("keyup shift");
}

void playWholeGame() {
  // Replaces the whole list, so it must come before the first input. These lines are recorded
  // without being run.
  rec.lines = {
      "# A whole game played through the driver: two runs of both levels, recorded from a",
      "# player who watches the screen. $DIR stands for a scratch folder (the save goes there).",
      "# Frames are 0.05 s, the first two seconds of level 2 the game's own 1/60 s.",
      "",
      "# Title: raise the sensitivity to 0.7 in the settings, then start.",
  };
  // startDriver leaves the game without a save folder; this names one and starts the game again,
  // so everything after it plays from that state.
  input(std::string("savedir ") + kFolderMark);
  input("key s");
  input("key right");
  input("key enter");
  frames(5);
  checkpoint("title.png");
  input("key space");

  comment(
      "# Level 1: torch on, aim with the right button, drag Z19 under the reticle, fire, step "
      "aside from\n# every wind-up, reload while it is down; F11 twice. Dumps at each knock-down.");
  playLevel1({.careful = true});
  checkpoint("cleared.png");
  frames(20);
  input("key enter");
  frame();
  checkpoint(nullptr);

  comment(
      "# Cleared, Enter. Level 2: aim with Shift and the left button, drag VOK under the "
      "reticle, step\n# aside in the last moment of each aim. VOK falls: the ending, then R for a "
      "new run.");
  // Set before the level begins, so that its first frames run at the finer rate; playLevel2
  // switches back by itself.
  setFrameTime(kGameFrame);
  playLevel2(true);
  checkpoint("ending.png");
  frames(10);
  input("key r");

  comment(
      "# Second run, a slower player: shoots at most once a second without dragging and misses "
      "every\n# third wind-up, so it takes a blow and sees a jump scare.");
  playLevel1({.careful = false});
  checkpoint(nullptr);
  frames(40);
  input("key space");

  comment(
      "# Level 2 again, carelessly: hip shots, steps taken before VOK aims. His shots land: dead, "
      "then R.");
  playLevel2(false);
  frames(2);
  checkpoint("dead.png");
  frames(10);
  input("key r");
  frames(5);
  checkpoint(nullptr);
  // Frames run after the last input have no later line to write them out; with none pending this
  // does nothing.
  writePendingFrames();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::error_code error;
  // With an error code these calls report failure instead of throwing, and a folder that cannot be
  // examined is refused too.
  if (!std::filesystem::is_directory(argv[2], error) ||
      !std::filesystem::is_empty(argv[2], error)) {
    std::fprintf(stderr, "qor-record-playthrough: %s is not an empty folder\n", argv[2]);
    return 2;
  }
  // Must be set before play starts, as the first command already puts it in place of the mark.
  rec.folder = argv[2];
  startDriver();
  playWholeGame();
  std::FILE* script = std::fopen(argv[1], "w");
  if (script == nullptr) {
    std::fprintf(stderr, "qor-record-playthrough: cannot write %s\n", argv[1]);
    return 1;
  }
  for (const std::string& line : rec.lines) std::fprintf(script, "%s\n", line.c_str());
  // Closing writes out the buffered rest, so a full disk can show up only here.
  return std::fclose(script) == 0 ? 0 : 1;
}
