// A word taken from a stranger's input, made fit to echo in a message.
#include "app/message_word.h"

namespace {

// A byte that continues a UTF-8 character: a cut there would leave half a character.
bool continuesCharacter(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

bool isControl(char byte) {
  const auto value = static_cast<unsigned char>(byte);
  return value < 0x20 || value == 0x7F;
}

}  // namespace

std::string wordForMessage(std::string_view word) {
  std::size_t keep = word.size();
  if (keep > kLongestEchoedWord) {
    keep = kLongestEchoedWord;
    while (keep > 0 && continuesCharacter(word[keep])) --keep;
  }
  std::string shown(word.substr(0, keep));
  for (char& byte : shown) {
    if (isControl(byte)) byte = '?';
  }
  if (keep < word.size()) shown += "...";
  return shown;
}
