// Running one of the game's programs from a test through the system's shell, on POSIX and on
// Windows alike: quoting, the null device and the program's exit code.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <sys/wait.h>
#endif

// An argument quoted for the shell; on Windows paths take backslashes, which cmd needs. (Built
// by appending: GCC 12 warns wrongly of overlap when a literal leads a chain of +.)
inline std::string shellQuoted(const std::string& argument) {
#if defined(_WIN32)
  std::string quoted(1, '"');
  quoted += std::filesystem::path(argument).make_preferred().string();
#else
  std::string quoted(1, '\'');
  quoted += argument;
#endif
  quoted += quoted.front();
  return quoted;
}

// Runs the program with its standard output and error sent to the given files ("" discards
// them) and gives its exit code, or -1 when it did not end by itself.
inline int runProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& out = "", const std::string& err = "") {
#if defined(_WIN32)
  const std::string nullDevice = "NUL";
#else
  const std::string nullDevice = "/dev/null";
#endif
  std::string command = shellQuoted(program);
  for (const std::string& argument : arguments) {
    command += ' ';
    command += shellQuoted(argument);
  }
  command += " >";
  command += out.empty() ? nullDevice : shellQuoted(out);
  command += " 2>";
  command += err.empty() ? nullDevice : shellQuoted(err);
#if defined(_WIN32)
  // cmd /c takes away the first and the last quote of a line that starts with one.
  command.insert(command.begin(), '"');
  command += '"';
  return std::system(command.c_str());
#else
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
}
