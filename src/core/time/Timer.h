#pragma once
// The scene's tick hub for objects that are not scene components: callbacks
// called once per tick, and one-shot callbacks after a delay in game (scaled)
// seconds. Ticked first in every frame by the level services.
//
// Order within a tick: per-frame listeners (as the list stood when the tick
// began), then delayed callbacks added so far start counting, every counting
// one loses the frame time, and those run out fire in the order they were added.
// A delayed callback added by a firing one starts counting in the next tick.
// Callbacks of owners that have been destroyed are skipped. After warm-up a
// tick allocates nothing.
#include <vector>

#include "core/events/HandlerList.h"

namespace Game {

class Timer final {
 public:
  using Callback = Handler<>;

  // Called in every tick from the next tick on.
  void AddUpdateListener(Callback callback);
  template <TrackedOwner O, typename C>
  void AddUpdateListener(O& owner, void (C::*method)()) {
    AddUpdateListener(Callback::Bind(owner, method));
  }
  // Removes the first equal listener, if any.
  void RemoveUpdateListener(const Callback& callback);
  template <TrackedOwner O, typename C>
  void RemoveUpdateListener(O& owner, void (C::*method)()) {
    RemoveUpdateListener(Callback::Bind(owner, method));
  }

  // Called once, in the first tick at whose end `delay` seconds of game time
  // have been counted (a delay of 0 or less: the next tick).
  void AddDelayListener(Callback callback, float delay);
  template <TrackedOwner O, typename C>
  void AddDelayListener(O& owner, void (C::*method)(), float delay) {
    AddDelayListener(Callback::Bind(owner, method), delay);
  }
  // Cancels the first pending delayed callback equal to it; one already due in
  // the running tick still fires.
  void RemoveDelayListener(const Callback& callback);
  template <TrackedOwner O, typename C>
  void RemoveDelayListener(O& owner, void (C::*method)()) {
    RemoveDelayListener(Callback::Bind(owner, method));
  }

  void Update();
  // Drops the per-frame listeners; pending delayed callbacks are dropped with the timer.
  void DeInit();

  [[nodiscard]] size_t UpdateListenerCount() const noexcept { return _updateActions.Count(); }
  [[nodiscard]] size_t PendingDelayCount() const noexcept;

 private:
  struct DelayAction {
    Callback Action;
    float Time = 0;
  };
  static bool RemoveFirst(std::vector<DelayAction>& list, const Callback& callback);

  HandlerList<> _updateActions;
  std::vector<DelayAction> _delayActions;
  std::vector<DelayAction> _delayActionsTempContinue;
  std::vector<Callback> _delayActionsTempInvoke;
  std::vector<DelayAction> _delayActionsTempAdd;
  bool _firing = false;
};

}  // namespace Game
