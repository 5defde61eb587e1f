#include "platform/engine/Routine.h"

#include <array>
#include <utility>

#include "platform/engine/BlockPool.h"

namespace Platform::detail {

namespace {

// Frames are rounded up to these steps; a bigger one goes to the heap as is.
constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 16;  // up to 1 KiB

std::size_t ClassOf(std::size_t size) noexcept { return (size + kStep - 1) / kStep - 1; }

// Each thread keeps its own pools: a frame is made and ended on the thread
// that runs it, so no lock is taken. A frame ended after its thread's pools
// are gone (an engine torn down at exit) goes straight back to the heap.
thread_local bool t_poolsGone = false;
struct FramePools {
  ~FramePools() { t_poolsGone = true; }
  std::array<BlockPool, kClasses> pools = Make(std::make_index_sequence<kClasses>{});
  template <std::size_t... C>
  static std::array<BlockPool, kClasses> Make(std::index_sequence<C...>) {
    return {BlockPool((C + 1) * kStep)...};
  }
};
thread_local FramePools t_frames;

}  // namespace

void* TakeRoutineFrame(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c >= kClasses) return ::operator new(size);
  return t_poolsGone ? ::operator new((c + 1) * kStep) : t_frames.pools[c].Take();
}

void GiveBackRoutineFrame(void* frame, std::size_t size) noexcept {
  const std::size_t c = ClassOf(size);
  if (c < kClasses && !t_poolsGone)
    t_frames.pools[c].GiveBack(frame);
  else
    ::operator delete(frame);
}

void ReserveRoutineFrames(std::size_t perSize, std::size_t upToBytes) {
  if (t_poolsGone) return;
  for (std::size_t c = 0; c < kClasses && (c + 1) * kStep <= upToBytes; ++c) t_frames.pools[c].Reserve(perSize);
}

}  // namespace Platform::detail
