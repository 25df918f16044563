// The canvas's size and centre, shared by the rules, the drawing and the sound's panning.
#pragma once

constexpr int kCanvasWidth = 960;
constexpr int kCanvasHeight = 600;
constexpr double kCanvasCentreX = kCanvasWidth / 2.0;
constexpr double kCanvasCentreY = kCanvasHeight / 2.0;
