#pragma once
// Calls held back to a later frame. Outside services answer asynchronously:
// a result posted during frame N runs at the earliest in frame N + 1, and
// never inside the call that posted it. Delays are in unscaled seconds, so a
// paused game (time scale 0) still gets its answers.
#include <cstdint>
#include <functional>
#include <vector>

namespace Platform {

class DeferredCalls final {
 public:
  // Runs `call` on a later frame, once at least `delaySeconds` of unscaled
  // time have passed since now.
  void Post(std::function<void()> call, double delaySeconds = 0);
  // Runs every call that is due, in posting order. Calls posted while running
  // wait for a later frame.
  void RunDue();
  void Clear() { _pending.clear(); }
  [[nodiscard]] size_t PendingCount() const noexcept { return _pending.size(); }

 private:
  struct Entry {
    int64_t postedFrame;
    double dueTime;
    std::function<void()> call;
  };
  std::vector<Entry> _pending;
};

}  // namespace Platform
