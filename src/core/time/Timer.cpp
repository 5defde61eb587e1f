#include "core/time/Timer.h"

#include "platform/engine/Time.h"

namespace Game {

void Timer::AddUpdateListener(Callback callback) {
  _updateActions.Add(std::move(callback));
}

void Timer::RemoveUpdateListener(const Callback& callback) {
  _updateActions.RemoveFirst(callback);
}

void Timer::AddDelayListener(Callback callback, float delay) {
  _delayActionsTempAdd.push_back(DelayAction{std::move(callback), delay});
}

bool Timer::RemoveFirst(std::vector<DelayAction>& list, const Callback& callback) {
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->Action.OwnerAlive() && it->Action.Matches(callback)) {
      list.erase(it);
      return true;
    }
  }
  return false;
}

void Timer::RemoveDelayListener(const Callback& callback) {
  // While due callbacks fire, the ones still counting are in the continue list.
  if (RemoveFirst(_firing ? _delayActionsTempContinue : _delayActions, callback)) return;
  RemoveFirst(_delayActionsTempAdd, callback);
}

void Timer::Update() {
  _updateActions.Invoke();

  const float dt = Platform::Time::DeltaTime();
  _delayActions.insert(_delayActions.end(), _delayActionsTempAdd.begin(), _delayActionsTempAdd.end());
  _delayActionsTempAdd.clear();

  for (DelayAction& entry : _delayActions) {
    if (!entry.Action.OwnerAlive()) continue;  // its owner is gone: forget it
    entry.Time -= dt;
    if (entry.Time <= 0) {
      _delayActionsTempInvoke.push_back(entry.Action);
    } else {
      _delayActionsTempContinue.push_back(entry);
    }
  }

  // Leaves the lists consistent even when a callback throws.
  struct FireEnd {
    Timer& timer;
    ~FireEnd() {
      timer._firing = false;
      timer._delayActionsTempInvoke.clear();
      timer._delayActions.swap(timer._delayActionsTempContinue);
      timer._delayActionsTempContinue.clear();
    }
  } end{*this};
  _firing = true;
  // By index: a firing callback may not touch this list, but keep it robust.
  for (size_t i = 0; i < _delayActionsTempInvoke.size(); ++i) {
    Callback due = _delayActionsTempInvoke[i];
    due.Invoke();
  }
}

void Timer::DeInit() {
  _updateActions.RemoveAll();
}

size_t Timer::PendingDelayCount() const noexcept {
  size_t n = 0;
  for (const auto& e : _delayActions)
    if (e.Action.OwnerAlive()) ++n;
  for (const auto& e : _delayActionsTempAdd)
    if (e.Action.OwnerAlive()) ++n;
  return n;
}

}  // namespace Game
