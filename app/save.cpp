// The save file "qor_save.txt": the knock-down total, the sensitivity and the sound switch
// between runs.
#include "app/save.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>

#include "app/notices.h"
#include "app/options.h"
#include "app/options_file.h"
#include "app/sound.h"
#include "game/game.h"
#include "game/texts.h"
#include "platform/os/file_calls.h"

namespace {

constexpr std::string_view kSaveFileName = "qor_save.txt";
// The line is two numbers; reading only this much keeps a huge or binary file harmless.
constexpr std::size_t kReadLimit = 256;
// What Windows Notepad puts before the text of a file it saves as UTF-8. Written as bytes, not as
// a string literal: the build gathers every string literal of the game as a text it may draw, and
// the face carries no glyph for this one.
constexpr char kByteOrderMarkBytes[] = {'\xEF', '\xBB', '\xBF'};
constexpr std::string_view kByteOrderMark(kByteOrderMarkBytes, sizeof kByteOrderMarkBytes);
// Every save writes its own new temporary file "qor_save.txt.<token>.tmp" beside the save. One
// that a crash left behind is swept at the next start.
constexpr std::string_view kTemporaryPrefix = "qor_save.txt.";
constexpr std::string_view kOptionsTemporaryPrefix = "qor_options.txt.";

std::string chosenFolder;
bool folderChosen = false;
bool createFolderOnSave = false;
std::atomic<bool> keepingNoSave = false;  // read by the last-resort save on any thread

SaveWriter installedWriter{};
// Whether the last save failed; the player is told once when saving starts to fail.
std::atomic<bool> failing = false;
// The save may be written from the last-resort path only once the player's own has been read.
std::atomic<bool> progressLoaded = false;
// One write at a time: the saving thread's and a last-resort one may meet.
std::mutex writing;
// The options file's text as it is on disk (as read at the start, or last written; a folder not
// yet read is taken to have none, which stands for the defaults): the file is written only when
// the options differ from it. Under the writing lock.
std::string optionsOnDisk = defaultOptionsText();

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// One whole number as "%d" reads it: leading whitespace skipped, an optional sign, then digits.
// A number outside the int32 range counts as unreadable.
bool readWholeNumber(const char*& at, const char* end, int32_t& value) {
  const char* next = at;
  while (next < end && isSpace(*next)) ++next;
  const bool negative = next < end && *next == '-';
  if (next < end && (*next == '-' || *next == '+')) ++next;
  int64_t magnitude = 0;
  auto [after, error] = std::from_chars(next, end, magnitude);
  if (error != std::errc() || magnitude < 0) return false;  // from_chars took a second sign
  const int64_t signedValue = negative ? -magnitude : magnitude;
  if (signedValue < INT32_MIN || signedValue > INT32_MAX) return false;
  value = static_cast<int32_t>(signedValue);
  at = after;
  return true;
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Reads up to count bytes from the start of a regular file; anything else (a FIFO, a device, a
// folder, a missing file) reads as nothing, at once.
std::size_t readHead(const std::string& path, char* bytes, std::size_t count) {
  const int descriptor = openForReading(path.c_str());
  if (descriptor < 0) return 0;
  std::size_t length = 0;
  if (isRegularFile(descriptor)) {
    while (length < count) {
      const int got = readFile(descriptor, bytes + length, count - length);
      if (got <= 0) break;
      length += static_cast<std::size_t>(got);
    }
  }
  closeFile(descriptor);
  return length;
}

bool writeLine(int descriptor, const std::string& line) {
  const int length = static_cast<int>(line.size());
  return writeFile(descriptor, line.data(), line.size()) == length;
}

// A save the player has made read-only is left as it is, as writing into it in place would be
// refused; a rename alone would replace it.
bool isReadOnly(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::status(fileSystemPath(path), error);
  return !error && std::filesystem::is_regular_file(status) &&
         (status.permissions() & std::filesystem::perms::owner_write) ==
             std::filesystem::perms::none;
}

// The folder of a file, ready for a name to follow ("" for the working folder).
std::string folderOf(const std::string& path) {
  const std::u8string folder = fileSystemPath(path).parent_path().u8string();
  std::string text(folder.begin(), folder.end());
  if (!text.empty() && text.back() != kPathSeparator && text.back() != '/') text += kPathSeparator;
  return text;
}

// The new line goes to a temporary file of its own beside the file it replaces, which it then
// replaces in one rename, so a crash, a full disk or another copy of the game saving at the same
// moment never leaves a half-written or empty file behind: the file is always one writer's whole
// line. Any failure leaves the old file whole and says why, in a few words. The save and the
// options file each have a temporary name of their own. Text mode, so lines end with CR LF on
// Windows as its programs expect.
std::string replaceThroughTemporary(const std::string& path, std::string_view temporaryPrefix,
                                    const std::string& line) {
  if (isReadOnly(path)) return "the file is read-only";
  std::string temporary;
  const int descriptor =
      createTemporary(folderOf(path), temporaryPrefix, NewFileMode::Text, temporary);
  if (descriptor < 0) return std::strerror(errno);
  bool written = writeLine(descriptor, line) && syncToDisk(descriptor);
  std::string why = written ? "" : std::strerror(errno);
  if (closeFile(descriptor) != 0 && written) {
    written = false;
    why = std::strerror(errno);
  }
  if (written && replaceFile(temporary, path)) return "";
  if (written) why = std::strerror(errno);
  std::error_code error;
  std::filesystem::remove(fileSystemPath(temporary), error);
  return why.empty() ? "cannot write" : why;
}

// A save kept as a symbolic link (into a synced folder, say) is written where its links end, so
// the link stays a link and what it leads to stays current; a link that leads nowhere writable,
// or in a loop, is left as it is and said. The options file beside it is written the same way.
std::string writeThroughTemporary(const std::string& path, std::string_view temporaryPrefix,
                                  const std::string& line) {
  std::string target;
  if (!followLinks(path, target)) return std::string("its link: ") + std::strerror(errno);
  const std::string why = replaceThroughTemporary(target, temporaryPrefix, line);
  return why.empty() || target == path ? why : "through its link to " + target + ": " + why;
}

// The save's and the options file's temporary files.
bool isSaveTemporary(std::string_view name) {
  return isTemporaryName(name, kTemporaryPrefix) || isTemporaryName(name, kOptionsTemporaryPrefix);
}

// When what was read fills the limit and the file goes on with a digit, the digits at the end of
// what was read are the head of a longer number: they are left out, so that number reads as
// unreadable and never as a shorter one.
std::size_t wholeNumbersLength(const char* text, std::size_t length) {
  if (length <= kReadLimit) return length;
  std::size_t whole = kReadLimit;
  if (isDigit(text[kReadLimit])) {
    while (whole > 0 && isDigit(text[whole - 1])) --whole;
  }
  return whole;
}

}  // namespace

void setSaveFolder(const std::string& folder, bool createOnFirstSave) {
  const std::lock_guard hold(writing);
  chosenFolder = folder;
  folderChosen = true;
  optionsOnDisk = defaultOptionsText();
  createFolderOnSave = createOnFirstSave;
  keepingNoSave = false;
}

void keepNoSave() {
  keepingNoSave = true;
}

void keepSavesAgain() {
  keepingNoSave = false;
}

static std::string saveFolder() {
  return folderChosen ? chosenFolder : executableFolder();
}

std::string savePath() {
  return savePathIn(saveFolder());
}

std::string savePathIn(std::string folder) {
  if (!folder.empty() && folder.back() != kPathSeparator && folder.back() != '/') {
    folder += kPathSeparator;
  }
  return folder + std::string(kSaveFileName);
}

// Where the numbers begin: after the byte-order mark, when there is one.
static const char* afterByteOrderMark(const char* text, std::size_t length) {
  return std::string_view(text, length).starts_with(kByteOrderMark) ? text + kByteOrderMark.size()
                                                                    : text;
}

void parseSaveText(const char* text, std::size_t length, int32_t& knockdowns, double& sens) {
  const char* at = afterByteOrderMark(text, length);
  const char* end = text + length;
  int32_t first = 0;
  int32_t hundredths = 0;
  if (readWholeNumber(at, end, first)) readWholeNumber(at, end, hundredths);
  knockdowns = first;
  if (hundredths > 0) sens = hundredths / 100.0;
}

// The number at a 1-based position of the line, when it and every number before it read.
static bool numberAt(const char* text, std::size_t length, int position, int32_t& number) {
  const char* at = afterByteOrderMark(text, length);
  const char* end = text + length;
  for (int read = 0; read < position; ++read) {
    if (!readWholeNumber(at, end, number)) return false;
  }
  return true;
}

bool soundSwitchFromSaveText(const char* text, std::size_t length) {
  int32_t number = 0;
  return !numberAt(text, length, 3, number) || number != 0;
}

Language languageFromSaveText(const char* text, std::size_t length) {
  int32_t number = 0;
  return numberAt(text, length, 4, number) && number == 1 ? Language::English : kDefaultLanguage;
}

std::string saveLine(int32_t knockdowns, int32_t hundredths, bool sound, Language chosen) {
  std::string line = std::to_string(knockdowns) + " " + std::to_string(hundredths);
  const bool languageWritten = chosen != kDefaultLanguage;
  if (!sound || languageWritten) line += sound ? " 1" : " 0";
  if (languageWritten) line += " 1";
  return line + "\n";
}

// What a crash in the middle of a save left: beside the save, and beside the file its link leads
// to when it is one.
static void sweepSaveLeftovers() {
  removeStaleTemporaries(saveFolder(), isSaveTemporary);
  std::string target;
  if (followLinks(savePath(), target) && target != savePath()) {
    removeStaleTemporaries(folderOf(target), isSaveTemporary);
  }
}

// A missing options file stands for the defaults, so none is written until an option changes.
static void loadOptions() {
  resetOptions();
  if (keepingNoSave) return;
  const std::string path = optionsPathIn(saveFolder());
  std::vector<OptionProblem> problems;
  const std::string text = loadOptionsFile(path, problems);
  sayOptionProblems(path, problems);
  const std::lock_guard hold(writing);
  optionsOnDisk = text.empty() && problems.empty() ? defaultOptionsText() : text;
}

// Start-up is also when the leftovers of an earlier crash are swept.
void loadProgress() {
  // One byte past the limit tells whether the last number read goes on.
  char text[kReadLimit + 1];
  std::size_t length = 0;
  if (!keepingNoSave) {
    sweepSaveLeftovers();
    length = readHead(savePath(), text, sizeof text);
  }
  const std::size_t readable = wholeNumbersLength(text, length);
  parseSaveText(text, readable, game.knockdowns, game.sens);
  soundOn = soundSwitchFromSaveText(text, readable);
  language = languageFromSaveText(text, readable);
  loadOptions();
  progressLoaded = true;
}

// The steps of 0.1 on the settings screen land just under or over the grid
// (0.8999999999999999): truncating would make the value creep down run after run.
int32_t savedHundredths(double sens) {
  return static_cast<int32_t>(std::lround(sens * 100));
}

SaveLine currentSaveLine() {
  return {game.knockdowns, savedHundredths(game.sens), soundOn, language, optionsText()};
}

// The first failure after a good save (or the start) is told: one line on stderr here, the
// banner and the settings screen's line on the game's thread. The caller holds the writing lock.
static bool writeSaveLineHeld(const SaveLine& line) {
  std::string path = savePath();
  std::string why;
  if (!createFolderOnSave || createFolders(saveFolder(), why)) {
    why = writeThroughTemporary(
        path, kTemporaryPrefix,
        saveLine(line.knockdowns, line.hundredths, line.sound, line.language));
  }
  if (why.empty() && line.options != optionsOnDisk) {
    path = optionsPathIn(saveFolder());
    why = writeThroughTemporary(path, kOptionsTemporaryPrefix, line.options);
    if (why.empty()) optionsOnDisk = line.options;
  }
  const bool wasFailing = failing.exchange(!why.empty());
  if (!why.empty() && !wasFailing) {
    const std::string told = "qor: cannot save to " + path + " (" + why +
                             "); trying again at the next save and at quit\n";
    std::fputs(told.c_str(), stderr);
    raiseNotice(Notice::SaveFailed);
  }
  return why.empty();
}

bool writeSaveLine(const SaveLine& line) {
  const std::lock_guard hold(writing);
  return writeSaveLineHeld(line);
}

bool saveFailing() {
  return failing;
}

void setSaveWriter(SaveWriter writer) {
  installedWriter = writer;
}

void saveProgress() {
  if (keepingNoSave) return;
  if (installedWriter.write) {
    installedWriter.write(currentSaveLine());
  } else {
    writeSaveLine(currentSaveLine());
  }
}

// A thread that ran out of memory while it wrote holds the lock for good; its save is skipped.
void saveAsLastResort() {
  const std::unique_lock hold(writing, std::try_to_lock);
  if (hold.owns_lock() && progressLoaded && !keepingNoSave) writeSaveLineHeld(currentSaveLine());
}

// A save still on its way would bring the file back. A save kept as a link keeps its link, so the
// next save goes where it leads.
void deleteSave() {
  if (installedWriter.settle) installedWriter.settle();
  std::error_code error;
  std::string target;
  if (!keepingNoSave && followLinks(savePath(), target)) {
    std::filesystem::remove(fileSystemPath(target), error);
  }
  game.knockdowns = 0;
  setMessage(textOf(TextId::MessageSaveDeleted), 1.2);
}
