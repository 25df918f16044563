// Exact stepping of ceil((a + k·b) / d) for k = 0, 1, 2, …: polygon edges, lines, stretch indices.
#pragma once

#include <cstdint>

// Products of two 32-bit coordinate differences need more than 64 bits.
__extension__ typedef __int128 Int128;

struct CeilStepper {
  int64_t value;   // ceil(n / d) for the current numerator n
  int64_t excess;  // value·d − n, always in 0 … d−1
  int64_t whole;   // floor(b / d)
  int64_t part;    // b − whole·d, in 0 … d−1
  int64_t denom;   // d > 0
};

// Starts at the numerator a; each step adds b. The quotients must fit in 64 bits.
inline CeilStepper startCeil(Int128 a, int64_t b, int64_t d) {
  // A 128-bit division costs ten times a 64-bit one; most numerators fit in 64 bits.
  Int128 q = a == static_cast<int64_t>(a) ? Int128(static_cast<int64_t>(a) / d) : a / d;
  if (q * d < a) ++q;
  int64_t whole = b / d;
  if (whole * d > b) --whole;
  return {static_cast<int64_t>(q), static_cast<int64_t>(q * d - a), whole, b - whole * d, d};
}

inline void stepCeil(CeilStepper& s) {
  s.value += s.whole;
  s.excess -= s.part;
  if (s.excess < 0) {
    ++s.value;
    s.excess += s.denom;
  }
}
