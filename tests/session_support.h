// Playing a driver script inside a test, frame by frame, as the headless driver plays it: the
// game's input commands through the shared script input, each frame through the frame function.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/frame.h"
#include "app/platform.h"
#include "app/save.h"
#include "app/script.h"
#include "app/script_input.h"
#include "game/game.h"
#include "render/sprites.h"
#include "tests/app_support.h"

// The fixture's text, with the savedir lines left out (a test saves nothing).
inline std::string fixtureScript(const std::string& name) {
  std::string kept;
  std::istringstream lines(fileText(std::string(QOR_SOURCE_DIR) + "/tests/fixtures/" + name));
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("savedir", 0) != 0) kept += line + "\n";
  }
  return kept;
}

// Starts the game as the driver does and plays the script; after every frame calls onFrame with
// the drawn canvas and the frame's elapsed time.
inline void playSession(const std::string& script,
                        const std::function<void(const Canvas&, double)>& onFrame) {
  std::vector<Command> commands;
  ScriptError error;
  ASSERT_TRUE(parseScript(script, commands, error)) << error.line << ": " << error.message;
  static bool decoded = false;
  if (!decoded) decodeAllSprites();
  decoded = true;
  seedRandom(1);
  keepNoSave();
  startGame();
  Canvas canvas = makeCanvas(kCanvasWidth, kCanvasHeight);
  for (const Command& command : commands) {
    if (applyGameInput(command)) continue;
    if (command.kind != CommandKind::Frames) continue;
    for (uint32_t i = 0; i < command.frameCount; ++i) {
      runFrame(canvas, command.seconds);
      onFrame(canvas, command.seconds);
    }
  }
}
