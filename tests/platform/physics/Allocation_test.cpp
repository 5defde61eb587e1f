// A running physics step makes no heap allocation of its own once warmed up.
#include <array>
#include <atomic>
#include <cstdlib>
#include <new>

#include "PhysicsFixture.h"
#include "platform/physics/Collision.h"

namespace {
// Off except inside the measured windows, so allocations by the test framework and the scene setup
// do not count.
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

// Shared by the plain throwing forms. A size of 0 is raised to 1 because malloc(0) may return
// null, which would be mistaken for running out of memory.
void* Allocate(std::size_t size) {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

// Every form is replaced so that each allocation and release pair up.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// The nothrow forms report failure by returning null, so they cannot go through Allocate, which
// throws.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void* operator new(std::size_t size, std::align_val_t align) {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
  std::size_t a = static_cast<std::size_t>(align);
  // The size is rounded up to a multiple of the alignment, as aligned_alloc expects: 20 bytes at
  // alignment 16 become 32.
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) { return operator new(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
// Memory from aligned_alloc is released with free as well, so the aligned forms need nothing
// special.
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace Platform::Testing {
namespace {

// Counts contacts and casts a ray from inside a hook, as game code does.
class Toucher final : public Component {
 public:
  void OnCollisionStay(const Collision& c) override {
    touches += static_cast<int>(c.ContactCount());
    Physics::RaycastNonAlloc(GetTransform().Position(), {0, -1, 0}, hits, 2);
  }
  int touches = 0;
  // A fixed member array, so the ray cast in the hook has somewhere to write without a heap
  // buffer.
  std::array<RaycastHit, 5> hits;
};

using AllocationTest = PhysicsFixture;

TEST_F(AllocationTest, SteppingASettledSceneAllocatesNothing) {
  Floor();
  std::vector<Toucher*> touchers;
  for (int i = 0; i < 40; ++i) {
    // Five rows of eight crates, the lowest resting at y = 0 and each next row starting 0.1 m
    // above the one below; crate 39 starts at x = 4.4, y = 4.9.
    Rigidbody* rb = DynamicBox("Crate", {static_cast<float>(i % 8) * 1.2f - 4, 0.5f + static_cast<float>(i / 8) * 1.1f, 0},
                               {1, 1, 1});
    touchers.push_back(rb->GetGameObject().AddComponent<Toucher>());
  }
  PhysicsWorld& world = Physics::World();
  // Warm-up: the gaps close, the contacts form and buffers can grow before counting starts.
  for (int i = 0; i < 30; ++i) world.OnFixedStep(kStep);
  std::array<Collider*, 64> found{};
  // The counter itself must be live for a zero to mean anything.
  g_allocations = 0;
  g_counting = true;
  // Calls the operator directly because a compiler may leave out the allocation of a
  // new-expression, which would spoil the probe.
  void* probe = ::operator new(16);
  g_counting = false;
  ::operator delete(probe);
  ASSERT_EQ(g_allocations.load(), 1);

  g_allocations = 0;
  g_counting = true;
  for (int i = 0; i < 30; ++i) {
    world.OnFixedStep(kStep);
    Physics::OverlapSphereNonAlloc({0, 1, 0}, 3, found);
  }
  // Counting stops before the checks, since the test macros may allocate themselves.
  g_counting = false;
  EXPECT_EQ(g_allocations.load(), 0);
  // Shows that the hook really ran; touches includes the warm-up steps.
  EXPECT_GT(touchers[0]->touches, 0);
}

}  // namespace
}  // namespace Platform::Testing
