// Where a sound's energy lies in frequency: the share above a cutoff (what small speakers can
// play) and the energy of a tone that is not at its harmonics (aliases folded back from above
// half the sample rate).
#pragma once

#include <vector>

// The share, 0..1, of the energy of both channels of interleaved stereo that lies above hz.
double energyShareAbove(const std::vector<float>& stereo, double hz);

// The energy of a steady mono tone away from its harmonics (multiples of fundamentalHz below
// half the sample rate) relative to its whole energy, in dB. A perfectly band-limited tone has
// none; a naive square wave at 2.3 kHz has about -14 dB.
double aliasedEnergyDecibels(const std::vector<float>& mono, double fundamentalHz);
