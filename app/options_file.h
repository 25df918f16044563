// The options file "qor_options.txt", beside the save: one `name value` line each option. It may
// come from a stranger, so it is read only when it is a regular file, only up to a limit, and any
// line it cannot take is left out with one line on standard error.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"

constexpr std::string_view kOptionsFileName = "qor_options.txt";

// Far beyond the file the game writes (a few hundred bytes), small enough to read at once.
constexpr std::size_t kLargestOptionsFile = 16 * 1024;

// The options file's path in the save's folder ("" for the working folder).
std::string optionsPathIn(const std::string& folder);

// Every option to its default, then the file's lines over them. A missing file leaves the
// defaults without a word; anything else that cannot be taken (not a regular file, unreadable,
// each bad line, what lies past kLargestOptionsFile) is named in problems. Returns the text read
// (only its whole lines within the limit), so the caller knows what is on disk.
std::string loadOptionsFile(const std::string& path, std::vector<OptionProblem>& problems);

// Each problem as one line on standard error, naming the file.
void sayOptionProblems(const std::string& path, const std::vector<OptionProblem>& problems);
