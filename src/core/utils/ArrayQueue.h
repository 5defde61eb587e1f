#pragma once
// A first-in first-out queue on a plain array that grows one slot at a time.
// Dequeue and Peek of an empty queue are refused (callers check Count).
#include <cassert>
#include <utility>
#include <vector>

namespace Game {

template <typename T>
class ArrayQueue final {
 public:
  ArrayQueue() = default;
  explicit ArrayQueue(int capacity) : _array(static_cast<size_t>(capacity > 0 ? capacity : 0)) {}

  void Enqueue(T value) {
    if (static_cast<size_t>(_count) == _array.size()) _array.resize(_array.size() + 1);
    _array[static_cast<size_t>(_count++)] = std::move(value);
  }
  T Dequeue() {
    assert(_count > 0);
    T first = std::move(_array[0]);
    for (int i = 1; i < _count; ++i) _array[static_cast<size_t>(i - 1)] = std::move(_array[static_cast<size_t>(i)]);
    _array[static_cast<size_t>(--_count)] = T{};
    return first;
  }
  [[nodiscard]] const T& Peek() const {
    assert(_count > 0);
    return _array[0];
  }
  void Clear() {
    _count = 0;
    for (auto& v : _array) v = T{};
  }
  [[nodiscard]] int Count() const noexcept { return _count; }

 private:
  int _count = 0;
  std::vector<T> _array;
};

}  // namespace Game
