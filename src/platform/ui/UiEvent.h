#pragma once
// A list of listeners, as buttons and toggles use for their callbacks. Invoke
// works on a copy, so a listener may add or remove listeners (itself included).
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Platform {

using ListenerId = uint64_t;

template <typename... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  ListenerId AddListener(Listener fn) {
    _listeners.emplace_back(++_nextId, std::move(fn));
    return _nextId;
  }
  void RemoveListener(ListenerId id) {
    std::erase_if(_listeners, [id](const auto& l) { return l.first == id; });
  }
  void RemoveAllListeners() { _listeners.clear(); }
  [[nodiscard]] size_t ListenerCount() const noexcept { return _listeners.size(); }

  void Invoke(Args... args) const {
    auto copy = _listeners;
    for (auto& [id, fn] : copy)
      if (fn) fn(args...);
  }

 private:
  std::vector<std::pair<ListenerId, Listener>> _listeners;
  ListenerId _nextId = 0;
};

}  // namespace Platform
