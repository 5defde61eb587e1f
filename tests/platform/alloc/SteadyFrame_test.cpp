// Once a scene runs, frames allocate nothing on the heap for objects that
// already exist: the engine, the UI, the instanced-rendering service and the
// OpenGL renderer. The counting allocator replaces the global operator new
// for this test program only.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fmt/format.h>
#include <functional>
#include <new>
#include <string>

#include "core/rendering/InstanceRenderController.h"
#include "core/rendering/InstanceRenderingService.h"
#include "core/time/Timer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/render/gl/GlFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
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
// The nothrow forms too: the GL driver's own C++ code frees with the plain ones.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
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

class SteadyFrameTest : public TestSupport::EngineTest {
 protected:
  // Heap allocations made by `frames` steady frames, after `warmUp` frames.
  long CountAllocations(const std::function<void()>& frame, int warmUp = 10, int frames = 120) {
    for (int i = 0; i < warmUp; ++i) frame();
    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < frames; ++i) frame();
    g_counting = false;
    return g_allocations.load();
  }

  // A HUD: rows in layout groups of images, buttons and labels longer than a
  // short string's inline storage, in one masked panel.
  void BuildHud() {
    GameObject* canvasGo = Make("Hud");
    canvasGo->AddComponent<Canvas>();
    auto* column = Make("Column", canvasGo)->AddComponent<RectTransform>();
    column->Stretch();
    column->GetGameObject().AddComponent<Mask>();
    column->GetGameObject().AddComponent<Image>();
    auto* vertical = column->GetGameObject().AddComponent<VerticalLayoutGroup>();
    vertical->forceExpand = vertical->controlChildSize = vertical->controlCrossSize = true;
    for (int r = 0; r < 10; ++r) {
      GameObject* row = Make("Row", &column->GetGameObject());
      row->AddComponent<RectTransform>();
      auto* horizontal = row->AddComponent<HorizontalLayoutGroup>();
      horizontal->forceExpand = horizontal->controlChildSize = horizontal->controlCrossSize = true;
      for (int c = 0; c < 12; ++c) {
        GameObject* cell = Make("Cell", row);
        cell->AddComponent<RectTransform>();
        if (c % 3 == 0) {
          cell->AddComponent<Text>()->SetText(fmt::format("Label of row {} and cell {}", r, c));
        } else {
          auto* image = cell->AddComponent<Image>();
          image->SetSprite("shape:triangle");
          if (c % 3 == 1) cell->AddComponent<Button>();
        }
      }
    }
  }

  // Instanced props in a plain group and in one with a property block of
  // named floats; every fifth one moves.
  void BuildInstanced(int count) {
    auto mesh = Mesh::Builtin(BuiltinMesh::Cube);
    auto material = std::make_shared<Material>();
    auto tinted = std::make_shared<Material>();
    for (int i = 0; i < count; ++i) {
      GameObject* go = Make("Prop");
      go->GetTransform().SetPosition({static_cast<float>(i % 40), 0, static_cast<float>(i / 40) + 2});
      auto* r = go->AddComponent<MeshRenderer>();
      r->mesh = mesh;
      r->material = i % 2 ? tinted : material;
      auto* controller = go->AddComponent<Game::InstanceRenderController>();
      if (i % 5 == 0) go->AddComponent<Mover>();
      if (i % 2) {
        PropertyBlock block;
        block.color = Color{1, 0, 0, 1};
        block.floats["_RimSize"] = 0.3f;
        block.floats["_Phase"] = 0.5f;
        controllers.push_back({controller, block});
      }
    }
  }
  void ApplyBlocks(const Material* tinted) {
    for (auto& [controller, block] : controllers) controller->SetMaterialProps(tinted, block);
  }

  std::vector<std::pair<Game::InstanceRenderController*, PropertyBlock>> controllers;
};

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

TEST_F(SteadyFrameTest, UiFramesAllocateNothing) {
  BuildHud();
  UiSystem::Ensure(*engine);
  EXPECT_EQ(CountAllocations([&] { engine->Step(TestSupport::kFrame); }), 0);
  EXPECT_GT(engine->Rendering().PendingFrame().ui.capacity(), 100u) << "the HUD was drawn";
}

TEST_F(SteadyFrameTest, InstancedFramesAllocateNothing) {
  Game::Timer timer;
  Game::InstanceRenderingService service;
  service.Init(timer);
  BuildInstanced(3000);
  Frames(1);
  ASSERT_FALSE(controllers.empty());
  ApplyBlocks(controllers.front().first->RenderData().front().Material.get());
  size_t drawn = 0;
  auto step = [&] {
    timer.Update();
    drawn = 0;
    for (const InstancedBatch& b : engine->Rendering().PendingFrame().batches) drawn += b.matrices.size();
    engine->Step(TestSupport::kFrame);
  };
  EXPECT_EQ(CountAllocations(step), 0);
  EXPECT_EQ(drawn, 3000u);
  service.DeInit();
}

TEST_F(SteadyFrameTest, GlRendererFramesAllocateNothing) {
  std::string why;
  if (!GlTest::SharedWindow(&why)) GTEST_SKIP() << "no OpenGL context could be made: " << why;
  engine->SetRenderBackend(std::make_unique<Gl::GlRenderBackend>());
  GameObject* cam = Make("Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  Game::Timer timer;
  Game::InstanceRenderingService service;
  service.Init(timer);
  BuildInstanced(1500);
  Frames(1);
  ApplyBlocks(controllers.front().first->RenderData().front().Material.get());
  auto mesh = Mesh::Builtin(BuiltinMesh::Sphere);
  auto material = std::make_shared<Material>();
  material->transparent = true;
  for (int i = 0; i < 50; ++i) {
    GameObject* go = Make("Ball");
    go->GetTransform().SetPosition({static_cast<float>(i) - 25, 1, 8});
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->material = material;
    r->properties.opacity = 0.5f;
    go->AddComponent<Mover>();
  }
  BuildHud();
  UiSystem::Ensure(*engine);
  auto step = [&] {
    timer.Update();
    engine->Step(TestSupport::kFrame);
  };
  // Fewer frames: the software GL driver is slow under the sanitizers.
  EXPECT_EQ(CountAllocations(step, 5, 30), 0);
  auto& gl = static_cast<Gl::GlRenderBackend&>(engine->RenderBackend());
  EXPECT_GT(gl.LastStats().instances, 1000);
  EXPECT_GT(gl.LastStats().uiDrawCalls, 0);
  engine->SetRenderBackend(std::make_unique<NullRenderBackend>());
  service.DeInit();
}

}  // namespace
