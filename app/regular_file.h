// Reading a whole file that may come from a stranger: only a regular file, and only up to a limit,
// so a FIFO, a folder or a device such as /dev/zero is refused at once instead of waited on or
// read for ever.
#pragma once

#include <cstddef>
#include <string>

enum class FileRead { Whole, CannotOpen, NotRegular, TooLong, Failed };

// Reads the file at path into text. Whole: text holds all of it. CannotOpen: missing or not
// permitted; NotRegular: a folder, a FIFO, a device; TooLong: more than limit bytes (nothing past
// limit + 1 is read); Failed: a read error. Opening never waits for a FIFO's writer.
FileRead readRegularFile(const std::string& path, std::size_t limit, std::string& text);

// Why a read that was not Whole failed, as a message says it: "is not a regular file" ...
const char* fileReadProblem(FileRead result);
