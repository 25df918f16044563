// Notices from outside the rules, shown in the level banner.
#include "app/notices.h"

#include <atomic>

#include "game/game.h"
#include "game/texts.h"

namespace {

// Hands a notice from whichever thread raises it to the game's thread through one atomic slot,
// where a newer notice replaces an unshown one.
constexpr double kNoticeSeconds = 2.0;

std::atomic<Notice> waiting = Notice::None;

TextId noticeText(Notice notice) {
  switch (notice) {
    case Notice::SaveFailed:
      return TextId::MessageSaveFailed;
    case Notice::SoundLost:
      return TextId::MessageSoundLost;
    case Notice::SoundBack:
    case Notice::None:
      break;
  }
  return TextId::MessageSoundBack;
}

}  // namespace

void raiseNotice(Notice notice) {
  waiting = notice;
}

void showRaisedNotice() {
  if (waiting.load() == Notice::None || !onLevel()) return;
  // Reads and empties the slot in one step, so a notice raised since the check is shown, not lost.
  const Notice notice = waiting.exchange(Notice::None);
  if (notice != Notice::None) setMessage(textOf(noticeText(notice)), kNoticeSeconds);
}
