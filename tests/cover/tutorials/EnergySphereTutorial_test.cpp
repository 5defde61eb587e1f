// The energy-sphere tutorial: its progress window, the angle test of the
// shot and a sphere shot down before the window.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "../../support/EngineFixture.h"
#include "chunks/flow/PatternController.h"
#include "core/contracts/IEnergySphere.h"
#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/scene/Data.h"
#include "core/scene/LevelState.h"
#include "core/services/GameServices.h"
#include "core/services/LevelServices.h"
#include "core/utils/LocalisedString.h"
#include "cover/tutorials/EnergySphereTutorial.h"
#include "cover/tutorials/TutorialMessageLink.h"
#include "platform/engine/Time.h"
#include "platform/render/Render.h"
#include "shooting/weapons/ShotEvents.h"

namespace {

using namespace Game;
using CoverMode::EnergySphereTutorial;

// Stands in for the on-screen message and records whether it is shown and with which text.
// TutorialMessageLink takes ownership of it, so the fixture keeps only a raw pointer that is good
// until TearDown.
class Host final : public CoverMode::ITutorialMessageHost {
 public:
  // The assignment is also the return value, so one expression records the call and reports the
  // message as shown.
  bool Show(Handler<>) override { return shown = true; }
  void Init(const Platform::Vector3&, const std::string& message, bool) override { text = message; }
  void SetPosition(const Platform::Vector3&) override {}
  void Hide() override { shown = false; }
  bool shown = false;
  std::string text;
};

// Reads the progress through a pointer to the fixture's float, so a test moves the pattern along
// just by assigning to `progress`. The float must outlive this object.
class Progress final : public IPatternProgress {
 public:
  explicit Progress(float* p) : _p(p) {}
  [[nodiscard]] IPatternChunk* CurrentChunk() const noexcept override { return nullptr; }
  [[nodiscard]] bool InTransition() const noexcept override { return false; }
  [[nodiscard]] float PatternPercent() const noexcept override { return *_p; }

 private:
  float* _p;
};

class Sphere final : public Platform::Component, public IEnergySphere {
 public:
  // Keeps both the base and a count, so that a test can tell one placement from a repeated one.
  void Init(const Platform::Vector3& base) override { initAt = base, ++inits; }
  void Hide() override {}
  [[nodiscard]] HandlerList<>& CollectedEvent() noexcept override { return collected; }
  HandlerList<> collected;
  Platform::Vector3 initAt{0, 0, 0};
  int inits = 0;
};

class EnergySphereTutorialTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LevelServices::Init(false);
    GameServices::Init(std::make_unique<Progress>(&progress));
    DataStorage::Data::LevelState().InitGame();
    auto h = std::make_unique<Host>();
    host = h.get();
    CoverMode::TutorialMessageLink::Install(std::move(h));
    Make("Main Camera")->AddComponent<Platform::Camera>();  // at the origin, looking along +z
    Platform::GameObject* chunk = Make("Chunk");
    // The chunk at z = 8 and the sphere at z = 10 differ on purpose: the base handed to
    // Sphere::Init shows which of the two positions was used.
    chunk->GetTransform().SetPosition({0, 0, 8});
    chunk->AddComponent<ChunkSaveSystem::PatternController>()->isInactivePattern = false;
    Platform::GameObject* go = Make("Energy_Sphere", chunk);
    go->GetTransform().SetPosition({0, 0, 10});
    sphere = go->AddComponent<Sphere>();
    tutorial = go->AddComponent<EnergySphereTutorial>();
    // Set before the first frame runs. The tests probe around this value: 0.29 is still too early,
    // 0.31 starts the tutorial.
    tutorial->SetStartProgress(0.3f);
    Frames(1);
  }
  void TearDown() override {
    CoverMode::TutorialMessageLink::Install(nullptr);
    DataStorage::Data::LevelState().DeInitGame();
    GameServices::DeInit();
    LevelServices::DeInit();
    // The bus is a singleton, and tests add listeners that capture their own locals by reference.
    // Left in place, those would be called after the locals are gone.
    GlobalEventDispatcher::Instance().Clear();
    EngineTest::TearDown();
  }
  // Runs a frame so the tutorial sees the current `progress`, then updates the level services, and
  // only then reads the time scale. 0 means the game is frozen, 1 that it runs normally.
  float Scale() {
    Frames(1);
    LevelServices::Update();
    return Platform::Time::TimeScale();
  }
  // A shot whose corrected hit lies `degrees` off the sphere, seen from the camera.
  static void FireOff(float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180;
    Platform::RaycastHit hit;
    // The point lies on a circle of radius 20 around the camera, while the sphere stands straight
    // ahead at 10. For 2.7 degrees it is about (0.94, 0, 19.98), so it is the direction that
    // counts and not the distance to the sphere.
    hit.point = 20.0f * Platform::Vector3{std::sin(a), 0, std::cos(a)};
    GlobalEventDispatcher::Instance().Dispatch(PlayerFiredEvent(hit, hit));
  }

  float progress = 0;
  Host* host = nullptr;
  Sphere* sphere = nullptr;
  EnergySphereTutorial* tutorial = nullptr;
};

TEST_F(EnergySphereTutorialTest, StartsInItsWindowAndLetsOnlyAShotAtTheSphereThrough) {
  EXPECT_EQ(sphere->inits, 1);
  EXPECT_FLOAT_EQ(sphere->initAt.z, 8) << "its flight box is around the chunk";
  progress = 0.29f;
  EXPECT_FLOAT_EQ(Scale(), 1);
  EXPECT_FALSE(host->shown);
  progress = 0.31f;
  EXPECT_FLOAT_EQ(Scale(), 0);
  ASSERT_TRUE(host->shown);
  EXPECT_EQ(host->text, LocalisedString::GetLocalisedString("tutorial_energy"));

  int suppressed = 0, forced = 0;
  auto& bus = GlobalEventDispatcher::Instance();
  bus.AddListener<SuppressNextShot>(Handler<const SuppressNextShot&>::Bind(*sphere, [&](const SuppressNextShot&) { ++suppressed; }));
  bus.AddListener<ForceNextShot>(Handler<const ForceNextShot&>::Bind(*sphere, [&](const ForceNextShot&) { ++forced; }));
  // cos 2.7° < 0.999 < cos 2.5°
  FireOff(2.7f);
  // cos 2.7° is about 0.99889, just short of 0.999. The miss is swallowed, and the tutorial stays
  // up with the game still frozen.
  EXPECT_EQ(suppressed, 1);
  EXPECT_TRUE(host->shown);
  EXPECT_FLOAT_EQ(Scale(), 0);
  FireOff(2.5f);
  EXPECT_EQ(forced, 1);
  // Still 1 from the miss: the accepted shot is forced and not suppressed as well.
  EXPECT_EQ(suppressed, 1);
  EXPECT_FALSE(host->shown);
  EXPECT_FLOAT_EQ(Scale(), 1);
  EXPECT_TRUE(Var::IsTutorialComplete(CoverMode::TutorialType::EnergySphere)) << "saved at once";
}

TEST_F(EnergySphereTutorialTest, ProgressJumpingTheWindowNeverStartsIt) {
  progress = 0.2f;
  Frames(1);
  // No frame runs between 0.2 and 0.41, so the tutorial never sees a value inside its window.
  // Being past the window must not count as having reached it.
  progress = 0.41f;
  EXPECT_FLOAT_EQ(Scale(), 1);
  progress = 0.9f;
  EXPECT_FLOAT_EQ(Scale(), 1);
  EXPECT_FALSE(host->shown);
  EXPECT_FALSE(tutorial->TutorialStarted());
}

TEST_F(EnergySphereTutorialTest, ASphereShotDownBeforeItsWindowCompletesAndRemovesTheTutorial) {
  // The handle is needed because `tutorial` itself dangles once the component is removed.
  Platform::Handle<EnergySphereTutorial> alive(tutorial);
  // Progress is still 0 here, well before the start at 0.3.
  sphere->collected.Invoke();
  Frames(1);
  EXPECT_TRUE(Var::IsTutorialComplete(CoverMode::TutorialType::EnergySphere));
  EXPECT_EQ(alive.GetAlive(), nullptr);
  // Entering the window now must neither freeze the game nor show the message.
  progress = 0.31f;
  EXPECT_FLOAT_EQ(Scale(), 1);
  EXPECT_FALSE(host->shown);
}

TEST_F(EnergySphereTutorialTest, AlreadyCompleteRemovesTheSphereWithIt) {
  // The flag has to be stored before the component is added, since this case is about a tutorial
  // that finds itself already done.
  Var::CompleteTutorial(CoverMode::TutorialType::EnergySphere);
  Platform::GameObject* go = Make("Again");
  go->AddComponent<Sphere>();
  go->AddComponent<EnergySphereTutorial>();
  // Tracks the whole object and not just the tutorial: here the sphere has to go too, while in the
  // shot-down case only the tutorial component is checked.
  Platform::Handle<Platform::GameObject> handle(go);
  Frames(2);
  EXPECT_EQ(handle.GetAlive(), nullptr);
}

}  // namespace
