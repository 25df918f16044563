// The game's version, from the header the build writes at every build.
#include "app/version.h"

#include <algorithm>

#include "generated/version.h"

const std::string_view kGameVersion = QOR_VERSION_TEXT;

bool isVersionWord(std::string_view word) {
  constexpr std::size_t kLongestVersion = 64;
  const auto allowed = [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' ||
           c == '+' || c == '-' || c == '~';
  };
  return !word.empty() && word.size() <= kLongestVersion &&
         std::all_of(word.begin(), word.end(), allowed);
}
