// Once a scene runs, frames allocate nothing on the heap for objects that
// already exist: the engine, the UI and the OpenGL renderer (the game's
// instanced-rendering service has its own test in tests/core/alloc).
#include <gtest/gtest.h>

#include <algorithm>
#include <fmt/format.h>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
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
#include "support/CountingAllocator.h"
#include "support/EngineFixture.h"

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

// Submits instanced batches each frame from arrays it keeps, as the game's
// instanced-rendering service does: one plain, one with a block of named floats.
class Batcher final : public Component {
 public:
  Batcher() { SetFrameHooks(kLateUpdate); }
  void Awake() override {
    for (int i = 0; i < 1500; ++i)
      _matrices.push_back(TRS({static_cast<float>(i % 40), 0, static_cast<float>(i / 40) + 2}, QuatIdentity, Vec3::One));
    _block.color = Color{1, 0, 0, 1};
    _block.floats["_RimSize"] = 0.3f;
    _block.floats["_Phase"] = 0.5f;
  }
  void LateUpdate() override {
    _matrices[_frame++ % _matrices.size()][3][1] += 0.01f;  // one moves each frame
    for (size_t start = 0, n = 0; start < _matrices.size(); start += n) {
      n = std::min(InstancedBatch::kMaxInstances, _matrices.size() - start);
      InstancedBatch& b = Engine::Current().Rendering().NextInstancedBatch();
      b.mesh = _mesh.get();
      b.material = &_material;
      b.matrices.assign(_matrices.begin() + static_cast<std::ptrdiff_t>(start),
                        _matrices.begin() + static_cast<std::ptrdiff_t>(start + n));
      b.props.clear();
      if (start == 0)
        b.sharedProps = _block;
      else
        b.sharedProps.reset();
    }
  }

 private:
  std::shared_ptr<Mesh> _mesh = Mesh::Builtin(BuiltinMesh::Cube);
  Material _material;
  PropertyBlock _block;
  std::vector<Matrix4> _matrices;
  size_t _frame = 0;
};

// A routine of one frame, started anew every frame, as a blast's kill handler
// starts one per victim.
Routine Blip(long& sum, int value) {
  const int kept[4] = {value, value, value, value};
  co_await NextFrame();
  sum += kept[0] + kept[3];
}

class Blipper final : public Component {
 public:
  explicit Blipper(long& sum) : _sum(sum) {}
  void Update() override {
    ++_started;
    StartCoroutine(Blip(_sum, _started));
    if (_started % 7 == 0) StartCoroutine(Blip(_sum, -_started));  // now and then two at once
  }

 private:
  long& _sum;
  int _started = 0;
};

class SteadyFrameTest : public TestSupport::EngineTest {
 protected:
  // A HUD: rows in layout groups of images, buttons and labels longer than a
  // short string's inline storage, in one masked panel; some images carry a
  // moving 3D preview.
  void BuildHud() {
    static const auto previewMesh = Mesh::Builtin(BuiltinMesh::Cube);
    static const auto previewMaterial = std::make_shared<Material>();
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
          if (c % 3 == 2 && r % 3 == 0) {
            GameObject* model = Make("Preview", cell);
            model->SetLayer(kUiLayer);
            model->GetTransform().SetLocalScale({20, 20, 20});
            auto* renderer = model->AddComponent<MeshRenderer>();
            renderer->mesh = previewMesh;
            renderer->material = previewMaterial;
            model->AddComponent<Mover>();
          }
        }
      }
    }
  }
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

  EXPECT_EQ(TestSupport::CountAllocations([&] { engine->Step(TestSupport::kFrame); }, 0), 0);
  EXPECT_GT(ticks, 10) << "the routine kept running";
}

// Ended routines hand their frames on: starting one in play allocates nothing,
// and each runs with its own values in a reused frame.
TEST_F(SteadyFrameTest, RoutinesStartedInPlayAllocateNothing) {
  long sum = 0;
  Make("Blipper")->AddComponent<Blipper>(sum);
  Frames(10);
  const long before = sum;
  constexpr int kMeasured = 50;
  EXPECT_EQ(TestSupport::CountAllocations([&] { engine->Step(TestSupport::kFrame); }, 0, kMeasured), 0);
  // Frames 11..60 finished the routines started in frames 10..59.
  long expected = 0;
  for (int v = 10; v < 10 + kMeasured; ++v) expected += 2L * v - (v % 7 == 0 ? 2L * v : 0);
  EXPECT_EQ(sum - before, expected);
}

// Sources added in play, up to the room made for them at start, allocate
// nothing; destroyed ones hand their room on to the next.
TEST_F(SteadyFrameTest, AudioSourcesAddedInPlayTakeTheRoomMadeForThem) {
  constexpr size_t kRoom = 8;
  GameObject* speaker = Make("Speaker");
  AudioSystem::Ensure(*engine).ReserveSources(kRoom);
  speaker->ReserveComponents(speaker->Components().size() + kRoom);
  std::vector<AudioSource*> added;
  added.reserve(kRoom);
  // The engine's own lists grow with the first components of a small scene.
  std::vector<GameObject*> others;
  for (size_t i = 0; i < 4 * kRoom; ++i) others.push_back(Make("Other"));
  for (GameObject* o : others) o->AddComponent<Mover>();
  for (GameObject* o : others) Destroy(o);
  Frames(2);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const long allocations = TestSupport::CountAllocations(
        [&] {
          added.push_back(speaker->AddComponent<AudioSource>());
          engine->Step(TestSupport::kFrame);
        },
        0, static_cast<int>(kRoom));
    EXPECT_EQ(allocations, 0);
    ASSERT_EQ(added.size(), kRoom);
    for (AudioSource* s : added) {
      EXPECT_TRUE(s->IsActiveAndEnabled());
      Destroy(s);
    }
    added.clear();
    Frames(1);
  }
}

TEST_F(SteadyFrameTest, UiFramesAllocateNothing) {
  BuildHud();
  UiSystem::Ensure(*engine);
  EXPECT_EQ(TestSupport::CountAllocations([&] { engine->Step(TestSupport::kFrame); }), 0);
  EXPECT_GT(engine->Rendering().PendingFrame().ui.capacity(), 100u) << "the HUD was drawn";
  EXPECT_EQ(static_cast<NullRenderBackend&>(engine->RenderBackend()).LastFrame().previews.size(), 16u);
}

// Pushes a fade straight into the frame's UI list, not through AppendUiCommand.
class Fade final : public Component {
 public:
  Fade() { SetFrameHooks(kLateUpdate); }
  void LateUpdate() override {
    UiDrawCommand cmd;
    cmd.max = {540, 960};
    cmd.color = {0, 0, 0, 0.5f};
    Engine::Current().Rendering().UiCommands().push_back(cmd);
  }
};

TEST_F(SteadyFrameTest, UiCommandsPushedStraightIntoTheFrameKeepNothing) {
  Make("Fade")->AddComponent<Fade>();
  // More frames than the room the frame's lists start with (4096 commands).
  EXPECT_EQ(TestSupport::CountAllocations([&] { engine->Step(TestSupport::kFrame); }, 10, 6000), 0);
}

TEST_F(SteadyFrameTest, GlRendererFramesAllocateNothing) {
  std::string why;
  if (!GlTest::SharedWindow(&why)) GTEST_SKIP() << "no OpenGL context could be made: " << why;
  engine->SetRenderBackend(std::make_unique<Gl::GlRenderBackend>());
  GameObject* cam = Make("Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  Make("Batches")->AddComponent<Batcher>();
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
  // Fewer frames: the software GL driver is slow under the sanitizers.
  EXPECT_EQ(TestSupport::CountAllocations([&] { engine->Step(TestSupport::kFrame); }, 5, 30), 0);
  auto& gl = static_cast<Gl::GlRenderBackend&>(engine->RenderBackend());
  EXPECT_GT(gl.LastStats().instances, 1000);
  EXPECT_GT(gl.LastStats().uiDrawCalls, 0);
  EXPECT_GT(gl.LastStats().instanceBytesUploaded, 0) << "the moving instance was uploaded";
  engine->SetRenderBackend(std::make_unique<NullRenderBackend>());
}

}  // namespace
