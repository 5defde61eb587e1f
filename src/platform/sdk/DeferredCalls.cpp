#include "platform/sdk/DeferredCalls.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace Platform {

namespace {
struct Now {
  int64_t frame = 0;
  double time = 0;
};
Now CurrentMoment() {
  if (!Engine::Exists()) return {};
  const TimeState& t = Engine::Current().GetTime();
  return {t.frameCount, t.unscaledTime};
}
}  // namespace

void DeferredCalls::Post(std::function<void()> call, double delaySeconds) {
  if (!call) return;
  Now now = CurrentMoment();
  _pending.push_back({now.frame, now.time + (delaySeconds > 0 ? delaySeconds : 0), std::move(call)});
}

void DeferredCalls::RunDue() {
  Now now = CurrentMoment();
  // The frame counter advances at the end of a frame, so a call posted in
  // this frame carries this frame's number and waits for the next one.
  auto isDue = [&now](const Entry& e) { return e.postedFrame < now.frame && e.dueTime <= now.time; };
  // The lists are rebuilt only in a frame with a call due: a waiting ad costs its frames nothing.
  if (std::none_of(_pending.begin(), _pending.end(), isDue)) return;
  std::vector<std::function<void()>> due;
  std::vector<Entry> keep;
  for (Entry& e : _pending) {
    if (isDue(e)) {
      due.push_back(std::move(e.call));
    } else {
      keep.push_back(std::move(e));
    }
  }
  _pending = std::move(keep);
  for (auto& call : due) call();
}

}  // namespace Platform
