// Once a scene runs, frames allocate nothing on the heap for objects that
// already exist. The counting allocator replaces the global operator new for
// this test program only.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "support/EngineFixture.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using namespace Platform;

namespace {

class Mover final : public Component {
 public:
  void FixedUpdate() override { _phase += Time::DeltaTime(); }
  void Update() override {
    GetTransform().Rotate({0, 45.0f * Time::DeltaTime(), 0});
    GetTransform().SetLocalPosition({std::sin(_phase), 0, std::cos(_phase)});
  }
  void LateUpdate() override { _seen = GetTransform().Position().x; }

 private:
  float _phase = 0;
  float _seen = 0;
};

Routine Ticker(int& n) {
  for (;;) {
    co_await WaitForSeconds(0.05f);
    ++n;
  }
}

class SteadyFrameTest : public TestSupport::EngineTest {};

TEST_F(SteadyFrameTest, RunningFramesAllocateNothing) {
  auto mesh = Mesh::Builtin(BuiltinMesh::Cube);
  auto material = std::make_shared<Material>();
  GameObject* cam = Make("Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  int ticks = 0;
  for (int i = 0; i < 1000; ++i) {
    GameObject* go = Make("Obj");
    go->AddComponent<Mover>();
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->material = material;
    if (i == 0) go->AddComponent<Mover>()->StartCoroutine(Ticker(ticks));
  }
  Frames(10);  // warm-up: starts, list growth, first frame buffers

  g_allocations = 0;
  g_counting = true;
  Frames(120);
  g_counting = false;
  EXPECT_EQ(g_allocations.load(), 0);
  EXPECT_GT(ticks, 10) << "the routine kept running";
}

}  // namespace
