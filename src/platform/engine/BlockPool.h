#pragma once
// Kept blocks of one size, for objects made and ended in play: an ended one's
// block serves the next, and Reserve makes room up front, so play allocates
// only when more are alive at once than ever before. A kept block stays
// poisoned for the address sanitizer, so a use after the end is still caught.
// Not thread-safe: a pool belongs to one thread.
#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace Platform {

class BlockPool {
 public:
  explicit BlockPool(std::size_t blockBytes) noexcept
      : _bytes(blockBytes < sizeof(Free) ? sizeof(Free) : blockBytes) {}
  BlockPool(const BlockPool&) = delete;
  BlockPool& operator=(const BlockPool&) = delete;
  ~BlockPool() {
    while (Free* f = _free) {
      Unpoison(f);
      _free = f->next;
      ::operator delete(f, _bytes);
    }
  }

  void* Take() {
    Free* f = _free;
    if (!f) return ::operator new(_bytes);
    Unpoison(f);
    _free = f->next;
    --_kept;
    return f;
  }
  void GiveBack(void* block) noexcept {
    if (!block) return;
    auto* f = static_cast<Free*>(block);
    f->next = _free;
    _free = f;
    ++_kept;
    Poison(f);
  }
  // At least this many blocks kept.
  void Reserve(std::size_t blocks) {
    while (_kept < blocks) GiveBack(::operator new(_bytes));
  }

 private:
  struct Free {
    Free* next;
  };
#if defined(__SANITIZE_ADDRESS__)
  void Poison(Free* f) const noexcept { ASAN_POISON_MEMORY_REGION(f, _bytes); }
  void Unpoison(Free* f) const noexcept { ASAN_UNPOISON_MEMORY_REGION(f, _bytes); }
#else
  void Poison(Free*) const noexcept {}
  void Unpoison(Free*) const noexcept {}
#endif

  std::size_t _bytes;
  Free* _free = nullptr;
  std::size_t _kept = 0;
};

}  // namespace Platform
