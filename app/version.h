// The game's version as the build worked it out from git (cmake/version.cmake): 3.0.N+COMMIT,
// with +dirty for a build of uncommitted changes.
#pragma once

#include <string_view>

extern const std::string_view kGameVersion;

// A version word as a recording may carry it: 1 to 64 characters of letters, digits and . + - ~,
// the characters the build's versions are made of, so a stranger's recording cannot smuggle
// control characters into what a replay prints.
bool isVersionWord(std::string_view word);
