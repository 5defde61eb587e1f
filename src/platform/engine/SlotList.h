#pragma once
// An ordered list of registered objects with constant-time removal: each item
// keeps its position in a ListSlot of its own. Removing leaves a hole (null)
// that the next Items() fills, so tearing down thousands of objects stays
// linear and the registration order is kept. Loops over Items() that may
// remove items must skip nulls.
#include <cstdint>
#include <vector>

namespace Platform {

struct ListSlot {
  int32_t index = -1;
  [[nodiscard]] bool Listed() const noexcept { return index >= 0; }
};

template <typename T>
class SlotList {
 public:
  // False when the item is already listed.
  bool Add(T* item, ListSlot& slot) {
    if (slot.Listed()) return false;
    slot.index = static_cast<int32_t>(_items.size());
    _items.push_back(item);
    _slots.push_back(&slot);
    ++_count;
    return true;
  }
  bool Remove(ListSlot& slot) {
    if (!slot.Listed()) return false;
    auto i = static_cast<size_t>(slot.index);
    slot.index = -1;
    --_count;
    // Always a hole, never a shrink: a loop under way keeps valid entries.
    _items[i] = nullptr;
    _slots[i] = nullptr;
    _holes = true;
    return true;
  }
  // Compact: no nulls unless something is removed while iterating.
  [[nodiscard]] const std::vector<T*>& Items() {
    if (_holes) Compact();
    return _items;
  }
  [[nodiscard]] size_t Size() const noexcept { return _count; }
  // Room for this many more before a list grows.
  void ReserveMore(size_t n) {
    _items.reserve(_items.size() + n);
    _slots.reserve(_slots.size() + n);
  }
  void Clear() {
    for (ListSlot* s : _slots)
      if (s) s->index = -1;
    _items.clear();
    _slots.clear();
    _holes = false;
    _count = 0;
  }

 private:
  void Compact() {
    size_t w = 0;
    for (size_t r = 0; r < _items.size(); ++r) {
      if (!_items[r]) continue;
      _items[w] = _items[r];
      _slots[w] = _slots[r];
      _slots[w]->index = static_cast<int32_t>(w);
      ++w;
    }
    _items.resize(w);
    _slots.resize(w);
    _holes = false;
  }

  std::vector<T*> _items;
  std::vector<ListSlot*> _slots;
  size_t _count = 0;
  bool _holes = false;
};

}  // namespace Platform
