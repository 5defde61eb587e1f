// Snapping to the floor, landing sounds, breaking on the floor, start-game
// removal and generated building colliders.
#include <vector>

#include "PropFixtures.h"
#include "chunks/props/FloorProps.h"
#include "chunks/props/PropTemplates.h"
#include "chunks/props/SmallProps.h"
#include "chunks/props/WorldProps.h"
#include "core/time/Timer.h"
#include "platform/physics/Collision.h"

namespace PropTests {
namespace {

// Runs the small floor props in a simulated level and checks what they leave behind: a position, a
// playing sound, a listener count or a set of colliders. A test places an object, adds the
// component and calls Tick so that engine frames drive it, or calls its entry point directly. Room
// supplies the floor and the table that a search for the floor must tell apart. Listener counts on
// the timer and the event bus show whether a component has let go of them.
constexpr int kHardLayer = Game::LayerIndex(Game::Layers::Hard);

class SmallPropsTest : public LevelPropTest {
 protected:
  // A floor whose top is at y = 0, and a table on the hard layer whose top is at y = 0.8.
  void Room() {
    auto* floor = BoxAt("Floor", {0, -0.1f, 0}, kHardLayer, true, false, {10, 0.2f, 10});
    // The table shares the floor's layer, so this tag is what tells the two apart.
    floor->SetTag(Game::Tags::Floor);
    BoxAt("Table", {0, 0.75f, 0}, kHardLayer, true, false, {1, 0.1f, 1});
    // Brings physics up to date with the boxes just placed, before a component searches for the
    // floor.
    Platform::Physics::SyncTransforms();
  }
  size_t TimerListeners() { return Game::LevelServices::Timer()->UpdateListenerCount(); }
  size_t Sounds(const char* name) {
    auto s = PlayingSounds();
    return static_cast<size_t>(std::count(s.begin(), s.end(), name));
  }
};

// The vase hangs over the table, so the nearest surface below it is the wrong one. The other
// object is at x = 50, far past the floor's edge at x = 5.
TEST_F(SmallPropsTest, SnapToFloorPassesThroughTablesAndStaysPutWithoutAFloor) {
  Room();
  auto* above = Make("Vase");
  above->GetTransform().SetPosition({0, 3, 0});
  above->AddComponent<Game::SnapToFloor>();
  auto* away = Make("Lost");
  away->GetTransform().SetPosition({50, 3, 0});
  away->AddComponent<Game::SnapToFloor>();
  Tick(1);
  // The object rests 0.1 above the floor's top at 0; stopping at the table would leave it above
  // 0.8.
  EXPECT_NEAR(above->GetTransform().Position().y, 0.1f, 1e-4f);
  EXPECT_FLOAT_EQ(away->GetTransform().Position().y, 3);
}

// The box is 0.2 above the floor, inside the reach of 0.5, and at x = 3 it is clear of the table.
TEST_F(SmallPropsTest, FloorSoundPlaysOnceWhenTheObjectIsWithinReachOfTheFloor) {
  Room();
  auto* go = Make("Box");
  go->GetTransform().SetPosition({3, 0.2f, 0});
  auto* sound = go->AddComponent<Game::FloorSoundEffect>();
  sound->Setup(0.5f, "DestructBuildingPiece");
  Tick(2);
  EXPECT_EQ(Sounds("DestructBuildingPiece"), 1u);
  EXPECT_FALSE(sound->IsChecking());
  Tick(5);
  EXPECT_EQ(Sounds("DestructBuildingPiece"), 1u);
}

// The crate is within reach from the start, so only its sleep can hold the sound back.
TEST_F(SmallPropsTest, AWakingPropsLandingSoundIsCheckedOnlyOnceItHasWoken) {
  Room();
  const size_t before = TimerListeners();
  auto* go = Make("Crate");
  go->GetTransform().SetPosition({3, 0.2f, 0});
  auto* prop = go->AddComponent<Game::RigidbodyScriptActivated>();
  auto* sound = go->AddComponent<Game::FloorRigidbodyActivatedSoundEffect>();
  sound->Setup(0.5f, "DestructBuildingPiece");
  sound->SetActivatedRigidbody(prop);
  Tick(5);
  EXPECT_EQ(Sounds("DestructBuildingPiece"), 0u);
  // A sleeping prop costs the timer nothing: the listener is added on waking and is gone again
  // once the sound has played.
  EXPECT_EQ(TimerListeners(), before);
  prop->Activate();
  Tick(2);
  EXPECT_EQ(Sounds("DestructBuildingPiece"), 1u);
  EXPECT_EQ(TimerListeners(), before);
}

// There is no floor here, so the check can't finish by itself and the listener stays until the
// object is destroyed.
TEST_F(SmallPropsTest, AnObjectDestroyedWhileCheckingStopsListeningToTheTimer) {
  const size_t before = TimerListeners();
  auto* go = Make("Falling");
  go->GetTransform().SetPosition({0, 50, 0});
  go->AddComponent<Game::FloorSoundEffect>()->Setup(0.5f, "DestructBuildingPiece");
  Tick(2);
  EXPECT_EQ(TimerListeners(), before + 1);
  engine->Destroy(go);
  Tick(1);
  EXPECT_EQ(TimerListeners(), before);
}

// The three boxes lie in the same place and differ in tag and layer, the two things that make a
// floor.
TEST_F(SmallPropsTest, VaseBreaksOnceAndOnlyOnTheFloor) {
  ChunkSaveSystem::RegisterPropTemplates();
  auto* floor = BoxAt("Floor", {0, -0.1f, 0}, kHardLayer, true, false, {10, 0.2f, 10});
  floor->SetTag(Game::Tags::Floor);
  auto* untagged = BoxAt("Shelf", {0, -0.1f, 0}, kHardLayer, true, false);
  auto* otherLayer = BoxAt("Rug", {0, -0.1f, 0}, kLayer20, true, false);
  otherLayer->SetTag(Game::Tags::Floor);
  auto* vase = engine->Instantiate(Platform::Template{"Prefabs/Chunk/Vase"});
  Tick(1);
  auto* breaker = vase->GetComponent<Game::DestroyerByFloor>();
  auto* body = vase->GetComponent<Platform::Rigidbody>();
  body->SetKinematic(false);
  body->SetVelocity({0, -3, 0});
  // Hands the breaker a collision made by hand, so that each landing happens exactly when the test
  // wants it.
  auto landOn = [&](Platform::GameObject* what) {
    Platform::Collision c;
    c.gameObject = what;
    breaker->OnCollisionEnter(c);
  };
  // The shelf has the layer without the tag and the rug the tag without the layer; neither may
  // break the vase.
  landOn(untagged);
  landOn(otherLayer);
  EXPECT_FALSE(breaker->IsDestroyed());
  landOn(floor);
  ASSERT_TRUE(breaker->IsDestroyed());
  EXPECT_FALSE(vase->GetTransform().Find("Full")->GetGameObject().ActiveSelf());
  auto& parts = vase->GetTransform().Find("Parts")->GetGameObject();
  EXPECT_TRUE(parts.ActiveSelf());
  std::vector<Platform::Rigidbody*> shards;
  parts.GetComponentsInChildren(shards);
  ASSERT_EQ(shards.size(), 4u);
  for (auto* s : shards) EXPECT_NEAR(s->Velocity().y, -3, 1e-4f);  // the parts keep the fall's speed
  EXPECT_TRUE(body->IsKinematic());
  EXPECT_TRUE(vase->GetComponent<Game::RigidbodyScriptActivated>()->IsActivated());
  // Stopped first, so that a second break handing out the fall's speed again would show.
  for (auto* s : shards) s->SetVelocity({0, 0, 0});
  landOn(floor);  // a second landing changes nothing
  for (auto* s : shards) EXPECT_FLOAT_EQ(s->Velocity().y, 0);
}

TEST_F(SmallPropsTest, StartGameRemovesItsObjectsAndTheirListeners) {
  auto* go = Make("Hint");
  go->AddComponent<Game::DisableAfterStartGame>();
  Tick(1);
  auto& bus = Game::GlobalEventDispatcher::Instance();
  EXPECT_EQ(bus.ListenerCount<Game::StartGameAnimationTriggeredEvent>(), 1u);
  go->SetActive(false);  // a hidden one does not listen, and listens again when shown
  EXPECT_EQ(bus.ListenerCount<Game::StartGameAnimationTriggeredEvent>(), 0u);
  go->SetActive(true);
  EXPECT_EQ(bus.ListenerCount<Game::StartGameAnimationTriggeredEvent>(), 1u);
  bus.Dispatch(Game::StartGameAnimationTriggeredEvent{});
  Tick(1);
  EXPECT_EQ(bus.ListenerCount<Game::StartGameAnimationTriggeredEvent>(), 0u);
  std::vector<Game::DisableAfterStartGame*> left;
  // The search takes in inactive objects too, so one that was merely hidden would still be found.
  engine->FindObjectsOfType(left, true);
  EXPECT_TRUE(left.empty());
}

// Half a second is 30 frames at 60 a second; the checks after 27 and 33 ticks leave three frames
// of slack on either side.
TEST_F(SmallPropsTest, DelayHandlerCallsBackOnceAfterItsDelay) {
  auto* handler = Make("Delay")->AddComponent<Game::DelayHandler>();
  struct Count : Game::HandlerOwner {
    int n = 0;
  } count;
  handler->OnDelay.Add(Game::Handler<>::Bind(count, [&count] { ++count.n; }));
  handler->Delay(0.5f);
  Tick(27);
  EXPECT_EQ(count.n, 0);
  Tick(6);
  EXPECT_EQ(count.n, 1);
  // Long enough for two more delays to run out, had the handler started itself again.
  Tick(60);
  EXPECT_EQ(count.n, 1);
}

TEST_F(SmallPropsTest, StartSoundPlaysOnceAndRemovesItself) {
  auto* go = Make("Door");
  go->SetActive(false);  // as a template is built: the sound is set before the object wakes
  go->AddComponent<Game::StartSoundEffect>()->SetSoundEffect("DestructBuildingPiece");
  go->SetActive(true);
  Tick(1);
  EXPECT_EQ(Sounds("DestructBuildingPiece"), 1u);
  // The component goes but its object stays, so showing the door again has nothing left to play.
  EXPECT_EQ(go->GetComponent<Game::StartSoundEffect>(), nullptr);
  go->SetActive(false);
  go->SetActive(true);
  Tick(1);
  EXPECT_EQ(Sounds("DestructBuildingPiece"), 1u);
}

TEST_F(SmallPropsTest, GeneratedBuildingKeepsOnlyItsNewBox) {
  auto* go = BoxAt("Building", {0, 0, 0}, kHardLayer, true, false);
  // A second box below the building, to show that old colliders are cleared from children as well
  // as from the object itself.
  BoxAt("Wing", {2, 0, 0}, kHardLayer, true, false)->GetTransform().SetParent(&go->GetTransform());
  auto* building = go->AddComponent<Game::GeneratedBuilding>();
  building->SetColliderSize({4, 6, 4});
  building->SetColliderCenter({0, 3, 0});
  building->GenerateColliders();
  // Lets the removal of the two old boxes take effect before the count.
  Tick(1);
  std::vector<Platform::BoxCollider*> boxes;
  go->GetComponentsInChildren(boxes);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]->Size(), Vector3(4, 6, 4));
  EXPECT_EQ(boxes[0]->Center(), Vector3(0, 3, 0));
  EXPECT_EQ(&boxes[0]->GetGameObject(), go);
}

}  // namespace
}  // namespace PropTests
