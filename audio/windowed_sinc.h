// Pieces of a windowed-sinc filter, computable at compile time so that filter tables are built
// by the compiler: sin(πx) by its series, and the Blackman window.
#pragma once

constexpr double kPi = 3.14159265358979323846;

// sin(πx) by its series after folding x into [-0.5, 0.5]; exact to double precision there.
constexpr double sinOfPiTimes(double x) {
  x -= 2 * static_cast<double>(static_cast<long>(x / 2));  // into (-2, 2)
  if (x > 1) x -= 2;
  if (x < -1) x += 2;
  if (x > 0.5) x = 1 - x;
  if (x < -0.5) x = -1 - x;
  const double a = kPi * x;
  double term = a;
  double sum = a;
  for (int k = 1; k < 12; ++k) {
    term *= -a * a / ((2 * k) * (2 * k + 1));
    sum += term;
  }
  return sum;
}

constexpr double cosOfPiTimes(double x) {
  return sinOfPiTimes(x + 0.5);
}

// The Blackman window at x in [-1, 1]: 1 at the centre, 0 at both ends.
constexpr double blackmanWindow(double x) {
  return 0.42 + 0.5 * cosOfPiTimes(x) + 0.08 * cosOfPiTimes(2 * x);
}
