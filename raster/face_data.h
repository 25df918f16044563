// The game's face as the executable carries it: a subset of Noto Sans CJK SC Bold holding the
// characters of the game's texts, cut and packed at build time (tools/face/).
#pragma once

#include <cstddef>

extern const unsigned char packedFace[];
extern const size_t packedFaceSize;
