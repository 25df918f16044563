// The page's own session, kept within what a replay reads.
#include "platform/web/page_session.h"

#include "app/recording.h"

namespace {

bool completed = false;

}  // namespace

bool keepSessionBounded(const Canvas& lastFrame, std::size_t largest) {
  if (completed || recordingBytes() + kSessionMargin <= largest) return completed;
  finishRecording(lastFrame);
  completed = true;
  return true;
}
