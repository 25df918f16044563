// The one start-up every platform calls once its save folder is chosen.
#include "app/platform.h"

#include "app/captions.h"
#include "game/game.h"

void startGame() {
  initGameState();
  clearCaptions();
  loadProgress();
}
