#pragma once
// Replaces the global operator new and delete of a test program with ones
// that count allocations while counting is on. Include from exactly one
// source file of a program. With tracing on, the call stacks of the first
// allocations counted are kept, to show where a frame allocates.
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>

namespace TestSupport {
inline std::atomic<bool> g_countAllocations{false};
inline std::atomic<long> g_allocations{0};

inline constexpr int kTracedStacks = 4096;
inline constexpr int kTraceDepth = 24;
inline std::atomic<bool> g_traceAllocations{false};
inline std::atomic<int> g_traced{0};
inline void* g_traceFrames[kTracedStacks][kTraceDepth];
inline int g_traceDepths[kTracedStacks];

inline void StartTracing() {
  void* warm[1];
  (void)backtrace(warm, 1);  // its first call loads the unwinder, which allocates
  g_traced = 0;
  g_traceAllocations = true;
}

// The kept stacks on stderr, alike ones once with their count, the most
// frequent first; raw addresses beside what symbols the program exports.
inline void PrintTraces(int groups = 12) {
  g_traceAllocations = false;
  const int n = g_traced.load() < kTracedStacks ? g_traced.load() : kTracedStacks;
  static int count[kTracedStacks];
  static bool done[kTracedStacks];
  auto same = [](int a, int b) {
    if (g_traceDepths[a] != g_traceDepths[b]) return false;
    for (int f = 0; f < g_traceDepths[a]; ++f)
      if (g_traceFrames[a][f] != g_traceFrames[b][f]) return false;
    return true;
  };
  for (int i = 0; i < n; ++i) {
    count[i] = 0;
    done[i] = false;
  }
  for (int i = 0; i < n; ++i) {
    if (done[i]) continue;
    for (int j = i; j < n; ++j)
      if (!done[j] && same(i, j)) {
        done[j] = j != i;
        ++count[i];
      }
  }
  for (int g = 0; g < groups; ++g) {
    int best = -1;
    for (int i = 0; i < n; ++i)
      if (count[i] > 0 && (best < 0 || count[i] > count[best])) best = i;
    if (best < 0) break;
    char header[64];
    const int len = std::snprintf(header, sizeof header, "--- %d allocations from\n", count[best]);
    (void)!write(2, header, static_cast<size_t>(len));
    backtrace_symbols_fd(g_traceFrames[best], g_traceDepths[best], 2);
    count[best] = 0;
  }
}

inline void CountOne() {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (!g_traceAllocations.load(std::memory_order_relaxed)) return;
  const int slot = g_traced.fetch_add(1);
  if (slot < kTracedStacks) g_traceDepths[slot] = backtrace(g_traceFrames[slot], kTraceDepth);
}

// Heap allocations made by `frames` calls of `frame`, after `warmUp` calls.
inline long CountAllocations(const std::function<void()>& frame, int warmUp = 10, int frames = 120) {
  for (int i = 0; i < warmUp; ++i) frame();
  g_allocations = 0;
  g_countAllocations = true;
  for (int i = 0; i < frames; ++i) frame();
  g_countAllocations = false;
  return g_allocations.load();
}
}  // namespace TestSupport

void* operator new(std::size_t size) {
  if (TestSupport::g_countAllocations.load(std::memory_order_relaxed)) TestSupport::CountOne();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
// The nothrow forms too: the GL driver's own C++ code frees with the plain ones.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (TestSupport::g_countAllocations.load(std::memory_order_relaxed)) TestSupport::CountOne();
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
