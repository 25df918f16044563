// The saving thread: the newest save line waits here until the thread writes it.
#include "platform/sdl/save_thread.h"

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "app/save.h"

namespace {

struct SavingThread {
  std::mutex lock;
  std::condition_variable changed;
  SaveLine newest{};
  bool waiting = false;  // newest is not written yet
  bool writing = false;  // the thread is writing a line taken from newest
  bool stopping = false;
  SaveLine lastWritten{};
  bool lastFailed = false;
  std::thread thread;
};

SavingThread saving;

void writeWaitingLines() {
  std::unique_lock hold(saving.lock);
  for (;;) {
    saving.changed.wait(hold, [] { return saving.waiting || saving.stopping; });
    if (!saving.waiting) return;
    const SaveLine line = saving.newest;
    saving.waiting = false;
    saving.writing = true;
    hold.unlock();
    const bool written = writeSaveLine(line);
    hold.lock();
    saving.writing = false;
    saving.lastWritten = line;
    saving.lastFailed = !written;
    saving.changed.notify_all();
  }
}

void takeLine(const SaveLine& line) {
  const std::lock_guard hold(saving.lock);
  saving.newest = line;
  saving.waiting = true;
  saving.changed.notify_all();
}

void waitUntilWritten() {
  std::unique_lock hold(saving.lock);
  saving.changed.wait(hold, [] { return !saving.waiting && !saving.writing; });
}

}  // namespace

// Without a thread to be had, the game saves as it did before: each save written at once.
void startSavingThread() {
  saving.stopping = false;
  try {
    saving.thread = std::thread(writeWaitingLines);
  } catch (const std::system_error&) {
    return;
  }
  setSaveWriter({takeLine, waitUntilWritten});
}

void finishSaving() {
  if (!saving.thread.joinable()) return;
  {
    const std::lock_guard hold(saving.lock);
    saving.stopping = true;
    saving.changed.notify_all();
  }
  saving.thread.join();  // writes what is waiting before it stops
  setSaveWriter({});
  if (saving.lastFailed) writeSaveLine(saving.lastWritten);
}
