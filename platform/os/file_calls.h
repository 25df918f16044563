// The operating system's file calls, POSIX and Windows behind one set of functions: plain calls
// on descriptors, new files made beside their final name under a fresh temporary name, the
// executable's folder and the local time. What the save, the screenshots and the readers of
// outside files go through; nothing else of the game includes a system header.
#pragma once

#include <cstddef>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

#if defined(_WIN32)
constexpr char kPathSeparator = '\\';
#else
constexpr char kPathSeparator = '/';
#endif

// The game's paths are UTF-8 on every system; these calls take them so.

// A path for the standard library's file calls, taken as UTF-8.
std::filesystem::path fileSystemPath(const std::string& utf8);

#if defined(_WIN32)
// Windows takes any name in UTF-16 through its wide calls, whatever the system's code page
// (narrow calls read UTF-8 only from Windows 10 1903 on). A name that is not UTF-8 widens to
// nothing, which no call opens.
std::wstring widened(const char* utf8);
#endif

// Opens a file for reading, as bytes, without waiting for a FIFO's writer; -1 when it cannot.
int openForReading(const char* path);
// Whether the open file is a regular file, not a FIFO, a folder or a device.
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

// Removes what a kill in the middle of a write left in the folder: the regular files (never a
// link) whose names `ours` knows, once they are ten minutes old, so that the write of a copy of
// the game running meanwhile is left alone.
void removeStaleTemporaries(const std::string& folder, bool (*ours)(std::string_view name));

// Moves a written temporary file to its final name, where nothing may be yet: false (errno
// EEXIST) when the name is taken, which is left as it is. The folder is synced after the move, so
// the name survives a power cut.
bool moveIntoFreeName(const std::string& temporary, const std::string& path);

// Puts a written temporary file in place of the file at path, in one step, replacing it; the
// folder is synced after the move, so the new file survives a power cut.
bool replaceFile(const std::string& temporary, const std::string& path);

// Where a file written at path lands: path itself, or, when path is a symbolic link, the end of
// its links (a file there or not yet). False, with errno, when the links cannot be read or lead
// in a loop (ELOOP).
bool followLinks(const std::string& path, std::string& target);

// Makes the folder and any missing above it, each synced into its parent. False with why in a few
// words (a read-only disk, a file in the way) when it cannot.
bool createFolders(const std::string& folder, std::string& why);

// The folder of the running executable (with a trailing separator), or "" when unknown.
std::string executableFolder();

// Whether the running player may create files in the folder ("" is the working folder).
bool folderIsWritable(const std::string& folder);

// The calendar time at the moment, in the player's time zone; safe on any thread.
std::tm localTime(std::time_t moment);
