// The real window under a virtual X server follows the fullscreen a replay's seek brings back with
// the record, either way, and leaves the record as the seek brought it back.
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/save.h"
#include "game/game.h"
#include "platform/sdl/window.h"

namespace {

// The game's window is the only one the test makes, so SDL gives it the first id.
SDL_Window* gameSdlWindow() {
  return SDL_GetWindowFromID(1);
}

bool windowIsFullscreen() {
  SDL_Window* window = gameSdlWindow();
  return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool sameRect(const WindowRect& a, const WindowRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(WindowFullscreen, FollowsTheRecordAfterASeekAndLeavesTheRecordAlone) {
  keepNoSave();
  initGameState();
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || !createGameWindow()) {
    GTEST_SKIP() << "no window here: " << SDL_GetError();
  }
  showGameWindow();
  ASSERT_NE(gameSdlWindow(), nullptr);
  ASSERT_FALSE(windowIsFullscreen());
  int x = 0, y = 0;
  SDL_GetWindowPosition(gameSdlWindow(), &x, &y);

  toggleFullscreen();
  ASSERT_TRUE(game.fullscreen);
  ASSERT_TRUE(windowIsFullscreen());

  // A seek back to a windowed moment, and on to a fullscreen one, each with the rectangle the
  // record kept then; the second follow of each finds the window agreeing already.
  struct Moment {
    bool fullscreen;
    WindowRect kept;
  };
  for (const Moment& moment : {Moment{false, {1, 2, 3, 4}}, Moment{true, {5, 6, 7, 8}},
                               Moment{false, {0, 0, 0, 0}}, Moment{true, {40, 30, 1000, 630}}}) {
    SCOPED_TRACE(moment.fullscreen ? "into fullscreen" : "out of fullscreen");
    game.fullscreen = moment.fullscreen;
    game.savedWindowRect = moment.kept;
    for (int twice = 0; twice < 2; ++twice) {
      followRecordedFullscreen();
      EXPECT_EQ(windowIsFullscreen(), moment.fullscreen);
      EXPECT_EQ(game.fullscreen, moment.fullscreen);
      EXPECT_TRUE(sameRect(game.savedWindowRect, moment.kept));
    }
    if (!moment.fullscreen) {
      int nowX = 0, nowY = 0;
      SDL_GetWindowPosition(gameSdlWindow(), &nowX, &nowY);
      EXPECT_EQ(nowX, x) << "the window goes back where it was before its own fullscreen";
      EXPECT_EQ(nowY, y);
    }
  }

  // The recording's next F11 leaves the fullscreen the window followed into.
  toggleFullscreen();
  EXPECT_FALSE(game.fullscreen);
  EXPECT_FALSE(windowIsFullscreen());
  destroyGameWindow();
  SDL_Quit();
}

}  // namespace
