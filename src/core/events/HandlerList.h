#pragma once
// An ordered list of handlers that may be changed while it is being called.
//
// A pass (Invoke) calls the handlers as the list stood when the pass began:
// handlers added during the pass wait for the next one, handlers removed during
// the pass are still called by it if not reached yet. Passes may nest. Removed
// entries are only marked while any pass runs and are erased when the outermost
// pass ends, so nothing is freed mid-pass. Handlers whose owner has died are
// skipped and never match a removal.
//
// A pass allocates nothing.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/events/Handler.h"

namespace Game {

template <typename... Args>
class HandlerList {
 public:
  using HandlerType = Handler<Args...>;

  void Add(HandlerType handler) { _entries.push_back(Entry{std::move(handler), ++_clock, kNever}); }

  // Removes the last live entry equal to `handler`; false if there is none.
  bool RemoveLast(const HandlerType& handler) {
    for (size_t i = _entries.size(); i-- > 0;)
      if (TryRemove(i, handler)) return true;
    return false;
  }
  // Removes the first live entry equal to `handler`; false if there is none.
  bool RemoveFirst(const HandlerType& handler) {
    for (size_t i = 0; i < _entries.size(); ++i)
      if (TryRemove(i, handler)) return true;
    return false;
  }
  void RemoveAll() {
    const uint64_t now = ++_clock;
    for (Entry& e : _entries)
      if (e.removed == kNever) e.removed = now;
    Compact();
  }

  // Entries registered and not removed whose owner is alive.
  [[nodiscard]] size_t Count() const noexcept {
    size_t n = 0;
    for (const Entry& e : _entries)
      if (e.removed == kNever && e.handler.OwnerAlive()) ++n;
    return n;
  }
  [[nodiscard]] bool Empty() const noexcept { return Count() == 0; }
  [[nodiscard]] bool Invoking() const noexcept { return _depth > 0; }

  void Invoke(Args... args) {
    const uint64_t began = ++_clock;
    ++_depth;
    // Restores the depth and compacts even when a handler throws.
    struct PassEnd {
      HandlerList& list;
      ~PassEnd() {
        --list._depth;
        list.Compact();
      }
    } end{*this};
    // By index: handlers may append, and the vector may move meanwhile.
    for (size_t i = 0; i < _entries.size(); ++i) {
      const Entry& e = _entries[i];
      if (e.added > began) break;  // entries are in the order they were added
      if (e.removed < began) continue;
      HandlerType current = e.handler;
      current.Invoke(args...);
    }
  }

 private:
  static constexpr uint64_t kNever = std::numeric_limits<uint64_t>::max();
  struct Entry {
    HandlerType handler;
    uint64_t added;
    uint64_t removed;
  };

  bool TryRemove(size_t i, const HandlerType& handler) {
    Entry& e = _entries[i];
    if (e.removed != kNever || !e.handler.OwnerAlive() || !e.handler.Matches(handler)) return false;
    e.removed = ++_clock;
    Compact();
    return true;
  }

  void Compact() {
    if (_depth > 0) return;
    std::erase_if(_entries, [](const Entry& e) { return e.removed != kNever || !e.handler.OwnerAlive(); });
  }

  std::vector<Entry> _entries;
  uint64_t _clock = 0;
  int _depth = 0;
};

}  // namespace Game
