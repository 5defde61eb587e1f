// Once a level runs, the instanced-rendering service and its controllers
// allocate nothing on the heap in a frame, with or without property blocks.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "core/rendering/InstanceRenderController.h"
#include "core/rendering/InstanceRenderingService.h"
#include "core/time/Timer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "support/CountingAllocator.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

class Drift final : public Component {
 public:
  void Update() override { GetTransform().Rotate({0, 45.0f * Time::DeltaTime(), 0}); }
};

class InstancedFramesTest : public TestSupport::EngineTest {};

TEST_F(InstancedFramesTest, InstancedFramesAllocateNothing) {
  Game::Timer timer;
  Game::InstanceRenderingService service;
  service.Init(timer);
  auto mesh = Mesh::Builtin(BuiltinMesh::Cube);
  auto plain = std::make_shared<Material>();
  auto tinted = std::make_shared<Material>();
  std::vector<Game::InstanceRenderController*> tintedControllers;
  constexpr int kCount = 3000;
  for (int i = 0; i < kCount; ++i) {
    GameObject* go = Make("Prop");
    go->GetTransform().SetPosition({static_cast<float>(i % 40), 0, static_cast<float>(i / 40) + 2});
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->material = i % 2 ? tinted : plain;
    auto* controller = go->AddComponent<Game::InstanceRenderController>();
    if (i % 2) tintedControllers.push_back(controller);
    if (i % 5 == 0) go->AddComponent<Drift>();  // a fifth move every frame
  }
  Frames(1);
  // Groups whose key holds a block of named floats, the case that copied a map per instance.
  PropertyBlock block;
  block.color = Color{1, 0, 0, 1};
  block.floats["_RimSize"] = 0.3f;
  block.floats["_Phase"] = 0.5f;
  for (auto* c : tintedControllers) c->SetMaterialProps(tinted.get(), block);

  size_t drawn = 0, withBlock = 0;
  auto step = [&] {
    timer.Update();
    drawn = withBlock = 0;
    for (const InstancedBatch& b : engine->Rendering().PendingFrame().batches) {
      drawn += b.matrices.size();
      if (b.PropsOf(0) && *b.PropsOf(0) == block) withBlock += b.matrices.size();
    }
    engine->Step(TestSupport::kFrame);
  };
  EXPECT_EQ(TestSupport::CountAllocations(step), 0);
  EXPECT_EQ(drawn, static_cast<size_t>(kCount));
  EXPECT_EQ(withBlock, static_cast<size_t>(kCount / 2));
  service.DeInit();
}

}  // namespace
