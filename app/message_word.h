// A word taken from a stranger's input (a recording, the command line), made fit to echo in a
// message on standard error.
#pragma once

#include <string>
#include <string_view>

// The longest part of a word a message echoes, in bytes.
constexpr std::size_t kLongestEchoedWord = 40;

// The word cut to kLongestEchoedWord bytes, at a character's start, with "..." after it when it
// was cut; control bytes (a terminal's escape sequences, say) are shown as '?'.
std::string wordForMessage(std::string_view word);
