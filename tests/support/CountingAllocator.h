#pragma once
// Replaces the global operator new and delete of a test program with ones
// that count allocations while counting is on. Include from exactly one
// source file of a program.
#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>

namespace TestSupport {
inline std::atomic<bool> g_countAllocations{false};
inline std::atomic<long> g_allocations{0};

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
  if (TestSupport::g_countAllocations.load(std::memory_order_relaxed))
    TestSupport::g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
// The nothrow forms too: the GL driver's own C++ code frees with the plain ones.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (TestSupport::g_countAllocations.load(std::memory_order_relaxed))
    TestSupport::g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
