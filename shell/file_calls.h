// The platform's plain file calls on descriptors, and new files made beside their final name
// under a fresh temporary name: what the save and the screenshots write through.
#pragma once

#include <fcntl.h>

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

// The game's paths are UTF-8 on every system; these calls take them so.

// A path for the standard library's file calls, taken as UTF-8.
std::filesystem::path fileSystemPath(const std::string& utf8);

#if defined(_WIN32)
// Windows takes any name in UTF-16 through its wide calls, whatever the system's code page
// (narrow calls read UTF-8 only from Windows 10 1903 on). A name that is not UTF-8 widens to
// nothing, which no call opens.
std::wstring widened(const char* utf8);
#endif

// They can open without blocking, refuse to open anything already at a path, and tell a regular
// file from a FIFO or a device.
#if defined(_WIN32)
constexpr int kReadFlags = _O_RDONLY | _O_BINARY;
#else
// Without O_NONBLOCK, opening a FIFO waits for a writer that never comes.
constexpr int kReadFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
#endif
int openFile(const char* path, int flags, int mode = 0);
bool isRegularFile(int descriptor);
int readFile(int descriptor, char* bytes, std::size_t count);
int writeFile(int descriptor, const char* bytes, std::size_t count);
bool syncToDisk(int descriptor);
int closeFile(int descriptor);
// A stream for writing over the descriptor, which the stream then owns; null when none is had.
std::FILE* openStream(int descriptor);

// Which way the line ends of a new file are written: as they are, or as CR LF on Windows.
enum class NewFileMode { Binary, Text };

// Creates a new file "<prefix><token>.tmp" in the folder (which ends with a separator, or is ""
// for the working folder), never opening anything already there: a symbolic link or a file
// another copy of the game made. The token is hex digits and dashes, unique to this write.
// Returns the open descriptor and the file's path, or -1 (errno says why).
int createTemporary(const std::string& folder, std::string_view prefix, NewFileMode mode,
                    std::string& temporary);

// Whether a name is one createTemporary makes with this prefix.
bool isTemporaryName(std::string_view name, std::string_view prefix);

// Moves a written temporary file to its final name, where nothing may be yet: false (errno
// EEXIST) when the name is taken, which is left as it is.
bool moveIntoFreeName(const std::string& temporary, const std::string& path);
