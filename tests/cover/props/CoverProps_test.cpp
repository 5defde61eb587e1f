// The small props of cover levels: culling cohorts, pieces of broken props,
// the door knock near the hostage and the two running-agent triggers.
#include <gtest/gtest.h>

#include "../../support/EngineFixture.h"
#include "core/audio/AudioManager.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/ShouldExplodeEvent.h"
#include "core/utils/Layers.h"
#include "cover/level/CoverPatternController.h"
#include "cover/props/CoverProps.h"
#include "cover/props/CoverVerticalGlass.h"
#include "cover/props/ExplosiveCover.h"
#include "cover/props/FloorMaterialChanger.h"
#include "cover/props/Plow.h"
#include "core/palette/WorldPaletteChanger.h"
#include "core/scene/Data.h"
#include "core/scene/LevelState.h"
#include "cover/props/PlowSkinRagdoll.h"
#include "skins/roles/BaseSkinBody.h"
#include "chunks/props/PlowParts.h"
#include "core/events/CoverLevelEvents.h"
#include "cover/services/ExplosionLightService.h"
#include "core/settings/GlobalSettings.h"
#include "platform/engine/Random.h"
#include "cover/runners/RunnerController.h"
#include <nlohmann/json.hpp>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Render.h"
#include "platform/tween/Tweens.h"
#include "platform/physics/Rigidbody.h"
#include "shooting/explosions/Explosive.h"

namespace {

// Shared base for the prop tests. The event bus is a singleton that outlives a test, so it is
// emptied before the engine goes down; otherwise handlers of destroyed components or of a finished
// test could still be called in the next one.
class CoverPropsTest : public TestSupport::EngineTest {
 protected:
  void TearDown() override {
    Game::GlobalEventDispatcher::Instance().Clear();
    EngineTest::TearDown();
  }
  // Makes a collider to feed straight into OnTriggerEnter. Without the tag it stands for a
  // passer-by that the triggers must ignore.
  Platform::Collider* Agent(bool tagged = true) {
    Platform::GameObject* go = Make("Agent");
    if (tagged) go->SetTag(Game::Tags::RunningAgent);
    return go->AddComponent<Platform::BoxCollider>();
  }
};

TEST_F(CoverPropsTest, CohortsSpreadEnemiesOverTenFramesAndCarryOnCounting) {
  // The counter is shared by all components and would carry on from an earlier test. From zero,
  // the twelve enemies get 0 to 9, then 0 and 1, so the later one gets 2.
  Game::AnimatorDistanceController::ResetCohorts();
  std::vector<int> cohorts;
  for (int i = 0; i < 12; ++i) {
    auto* c = Make("Enemy")->AddComponent<Game::AnimatorDistanceController>();
    c->Init(nullptr, nullptr);
    cohorts.push_back(c->Cohort());
  }
  EXPECT_EQ(cohorts, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1})) << "two enemies ten apart share a frame";
  auto* next = Make("Later")->AddComponent<Game::AnimatorDistanceController>();
  next->Init(nullptr, nullptr);
  EXPECT_EQ(next->Cohort(), 2) << "the counter is not reset by later components";
  // Twelve frames cover more than a whole round of ten, so the turn of each cohort comes up at
  // least once.
  Frames(12);  // no character: nothing to cull, nothing breaks
}

TEST_F(CoverPropsTest, APieceThatStillRollsAfterTwoSecondsGoesAndOneAtRestFreezes) {
  struct Case {
    const char* name;
    Platform::Vector3 velocity;
    bool active, kinematic;
  };
  const Case cases[] = {
      {"rolling", {0, 0, 3}, false, false},
      {"resting", {0, 0, 0}, true, true},
  };
  for (const Case& c : cases) {
    Platform::GameObject* go = Make(c.name);
    auto* body = go->AddComponent<Platform::Rigidbody>();
    // Without gravity the only motion is the velocity the test sets, so the resting case truly
    // rests.
    body->SetUseGravity(false);
    auto* piece = go->AddComponent<Game::DestroyedPiece>();
    piece->SetPieceRigidbody(body);
    // Lets the piece start, so that its two seconds are counted from here.
    Frames(1);
    body->SetVelocity(c.velocity);
    // 110 frames at 60 a second are about 1.83 s, still short of the limit. The 15 frames further
    // down bring it to about 2.08 s, just past it.
    Frames(110, 1.0f / 60.0f);  // under two seconds
    EXPECT_TRUE(go->ActiveSelf()) << c.name;
    EXPECT_FALSE(body->IsKinematic()) << c.name;
    // The speed is set anew shortly before the limit, so the piece is judged on the case's speed
    // and not on what is left of the first push.
    body->SetVelocity(c.velocity);
    Frames(15);
    EXPECT_EQ(go->ActiveSelf(), c.active) << c.name;
    EXPECT_EQ(body->IsKinematic(), c.kinematic) << c.name;
  }
}

TEST_F(CoverPropsTest, ADoorKnocksOnlyWithinEightMetresOfTheMainHostage) {
  Game::AudioManager::Create();
  Frames(1);
  Platform::GameObject* level = Make("Level");
  auto* root = level->AddComponent<Game::CoverPatternController>();
  auto* hostage = Make("Hostage", level)->AddComponent<Game::AgentRunnerController>();
  // The door is not given a hostage; it measures its distance to the agent registered with the
  // level root.
  root->SetAgent(hostage);
  struct Case {
    float distance;
    size_t sounds;
  };
  for (const Case c : {Case{7.9f, 1}, Case{8.1f, 0}}) {
    Game::AudioManager* audio = Game::AudioManager::Instance();
    ASSERT_TRUE(audio);
    // The knock from the first case may still be playing, so each case compares against the count
    // just before its own door appears.
    const size_t before = audio->BusyCount();
    hostage->GetTransform().SetPosition({c.distance, 0, 0});
    Platform::GameObject* door = Make("Door");
    // The door is kept inactive until its component is on. The knock is decided at activation, so
    // the hostage must already be in place by then; no frame is run before the check.
    door->SetActive(false);
    door->AddComponent<Game::DoorKnockSound>();
    door->SetActive(true);
    EXPECT_EQ(audio->BusyCount() - before, c.sounds) << c.distance;
    engine->DestroyImmediate(door);
  }
}

TEST_F(CoverPropsTest, RunningAgentsSetOffAnimationAndExplosionTriggers) {
  auto* animator = Make("Doors")->AddComponent<Platform::Animator>();
  // The controller declares the trigger but has no transition that would use it up, so once set it
  // stays set and can be read back.
  animator->SetController(std::make_shared<const Platform::AnimatorController>(Platform::AnimatorController::Parse(
      nlohmann::json::parse(R"({"parameters": [{"name": "TriggerEnter", "type": "Trigger"}],
                                "states": [{"name": "Shut", "loop": true}]})"),
      "test")));
  auto* animated = Make("AnimationTrigger")->AddComponent<Game::AnimationTrigger>();
  animated->Setup({animator}, "");
  animated->OnTriggerEnter(*Agent(false));
  EXPECT_FALSE(animator->IsTriggerSet(Game::AnimationTrigger::kTriggerHash)) << "an untagged collider is ignored";
  animated->OnTriggerEnter(*Agent());
  EXPECT_TRUE(animator->IsTriggerSet(Game::AnimationTrigger::kTriggerHash));

  // The handler is a plain function pointer and cannot capture, so its result goes to a static.
  // That outlives the test body and is therefore cleared first.
  static std::vector<Game::Explosive*> s_asked;
  s_asked.clear();
  Game::GlobalEventDispatcher::Instance().AddListener<Game::ShouldExplodeEvent>(
      +[](const Game::ShouldExplodeEvent& e) { s_asked.assign(e.Explosives.begin(), e.Explosives.end()); });
  auto* barrel = Make("Barrel")->AddComponent<Game::Explosive>();
  Platform::GameObject* gone = Make("Gone");
  auto* lost = gone->AddComponent<Game::Explosive>();
  auto* trigger = Make("ExplosionTrigger")->AddComponent<Game::ExplosionTrigger>();
  trigger->SetExplosives({barrel, lost});
  // Destroyed after it was handed to the trigger, so the trigger has to notice at firing time that
  // one of its explosives is gone. Only the barrel may be passed on.
  engine->DestroyImmediate(gone);
  trigger->OnTriggerEnter(*Agent(false));
  EXPECT_TRUE(s_asked.empty());
  trigger->OnTriggerEnter(*Agent());
  EXPECT_EQ(s_asked, std::vector<Game::Explosive*>{barrel}) << "explosives that are gone are left out";
}

TEST_F(CoverPropsTest, CoverExplosivesSpreadTheirChainDelayAndLetTheLightServiceChooseTheEffect) {
  auto* barrel = Make("Barrel")->AddComponent<Game::ExplosiveCover>();
  auto settings = barrel->GetSettings();
  settings.nextExplosionDelay = 0.5f;
  settings.explosionPrefab = Game::PoolItemType::BarrelExplosion;
  barrel->SetSettings(settings);
  // A fixed seed makes the 200 draws the same on each run, so the checks on the spread cannot fail
  // by chance.
  Platform::Random::InitState(42);
  // Both start outside the expected range on the wrong side, so the first draw replaces them.
  float low = 1, high = 0;
  for (int i = 0; i < 200; ++i) {
    const float d = barrel->GetExplosionDelay();
    low = std::min(low, d), high = std::max(high, d);
  }
  // The delay of 0.5 s may vary by 0.1 s either way, giving 0.4 to 0.6. The two bounds after these
  // make sure the draws come within 0.02 of both ends, which a constant delay would not.
  EXPECT_GE(low, 0.4f);
  EXPECT_LE(high, 0.6f);
  EXPECT_LT(low, 0.42f) << "the spread reaches both ends";
  EXPECT_GT(high, 0.58f);

  EXPECT_EQ(barrel->GetExplosionPrefab(), Game::PoolItemType::BarrelExplosion) << "no cover services: its own effect";
  Game::ExplosionLightService lights;
  lights.Init();
  Frames(180);  // three seconds after the service started
  // Asking is not a plain read: the first call is granted the lit effect and the service remembers
  // it, so the second call, with no frame between, gets the one without light. Code that needs the
  // effect twice should keep the answer.
  EXPECT_EQ(barrel->GetExplosionPrefab(&lights), Game::PoolItemType::BarrelExplosion);
  EXPECT_EQ(barrel->GetExplosionPrefab(&lights), Game::PoolItemType::BarrelExplosionNoLight) << "a lit one is recent";
  // This switch overrides the choice of the light service. It is global, so it is turned off again
  // at the end.
  Game::GlobalSettings::Switches.NonLetalExplosions = true;
  EXPECT_EQ(barrel->GetExplosionPrefab(&lights), Game::PoolItemType::None) << "non-lethal: the harmless effect";
  Game::GlobalSettings::Switches.NonLetalExplosions = false;
}

class PlowTest : public CoverPropsTest {
 protected:
  void SetUp() override {
    CoverPropsTest::SetUp();
    Platform::GameObject* level = Make("Level");
    // The level and its hostage are made before the plow, which needs a hostage to trail by the
    // time it starts; without one it switches itself off.
    level->AddComponent<Game::CoverPatternController>()->SetAgent(
        hostage = Make("Hostage", level)->AddComponent<Game::AgentRunnerController>());
    Platform::GameObject* go = Make("Plow");
    go->GetTransform().SetPosition({0, 0, -1});
    plow = go->AddComponent<Game::Plow>();
    // The last two values are how far the parent and child boxes trail the hostage. With the
    // hostage at z 5 they stand at 5 - 1 = 4 and 5 - 3 = 2, which is where the test below puts its
    // wall and its loose piece.
    plow->Setup({{0.5f, 0.5f, 0.5f}, 1, 3});
    Frames(1);
  }
  // The frame is needed because the plow follows in its own update, not when the hostage is moved.
  void HostageAt(const Platform::Vector3& p) {
    hostage->GetTransform().SetPosition(p);
    Frames(1);
  }
  Game::AgentRunnerController* hostage = nullptr;
  Game::Plow* plow = nullptr;
};

TEST_F(PlowTest, TheBoxesTrailTheRunningHostageAndBreakWhatTheyMeet) {
  // A breakable wall where the parent box will be, a piece where the child box will be.
  Platform::GameObject* wall = Make("Wall");
  wall->SetLayer(Game::LayerIndex(Game::Layers::Hard));
  wall->GetTransform().SetPosition({0, 0, 4});
  Platform::GameObject* intact = Make("Intact", wall);
  Platform::GameObject* broken = Make("Broken", wall);
  broken->SetActive(false);
  wall->AddComponent<Game::ActivatedByPlowParent>()->Setup(wall->AddComponent<Platform::BoxCollider>(), intact,
                                                           {broken});
  Platform::GameObject* piece = Make("Piece");
  piece->SetLayer(Game::LayerIndex(Game::Layers::Hard));
  piece->GetTransform().SetPosition({0, 0, 2});
  auto* body = piece->AddComponent<Platform::Rigidbody>();
  // Kinematic, so the piece stays where the child box will meet it instead of falling first.
  body->SetKinematic(true);
  piece->AddComponent<Platform::BoxCollider>();
  auto* child = piece->AddComponent<Game::ActivatedByPlowChild>();
  child->Setup(body, 0, 5);

  // The hostage is only 0.5 m from the parent box, less than its trailing distance of 1, so
  // nothing may move yet.
  HostageAt({0, 0, -0.5f});
  EXPECT_EQ(plow->ParentPosition(), Platform::Vector3(0, 0, -1)) << "within the parent distance the boxes stand";
  HostageAt({0, 0, 5});
  EXPECT_NEAR(plow->ParentPosition().z, 4, 1e-4f);
  EXPECT_NEAR(plow->ChildPosition().z, 2, 1e-4f);
  const Platform::Vector3 facing = plow->Rotation() * Platform::Vector3(0, 0, 1);
  EXPECT_NEAR(facing.z, -1, 1e-4f) << "the boxes look back along the run";
  // The boxes reached their new places during the last frame; one more gives them time to meet
  // what stands there.
  Frames(1);
  EXPECT_FALSE(intact->ActiveSelf());
  EXPECT_TRUE(broken->ActiveSelf());
  EXPECT_TRUE(child->IsActivated());

  const Platform::Quaternion rotation = plow->Rotation();
  // Hostage and parent box now share one point, so the offset between them has zero length and
  // gives no direction. The plow must keep its last position and rotation instead of deriving them
  // from it.
  HostageAt(plow->ParentPosition());  // no direction to trail in
  EXPECT_NEAR(plow->ParentPosition().z, 4, 1e-4f);
  EXPECT_EQ(plow->Rotation(), rotation);

  // The plow is destroyed by the event, so its raw pointer must not be used afterwards; the handle
  // can still tell that it is gone.
  const Platform::Handle<Game::Plow> handle(plow);
  Game::GlobalEventDispatcher::Instance().Dispatch(Game::AgentReachedFinish{&hostage->GetGameObject()});
  Frames(1);
  EXPECT_FALSE(handle.GetAlive()) << "gone at the finish";
}

TEST_F(CoverPropsTest, APlowWithoutAHostageToTrailStaysOff) {
  // There is no level root in this scene, hence no agent to look up. The plow disables itself
  // rather than searching on each frame.
  auto* plow = Make("Plow")->AddComponent<Game::Plow>();
  Frames(2);
  EXPECT_FALSE(plow->IsEnabled());
}

TEST_F(CoverPropsTest, ThePlowRagdollKeepsOnlyThePloughCollidersSolidWhateverItsState) {
  Platform::GameObject* character = Make("Plowman");
  auto* full = character->AddComponent<Platform::BoxCollider>();
  auto* body = character->AddComponent<Game::Skins::BaseSkinBody>();
  body->SetRefs({.FullCollider = full});
  Platform::GameObject* bone = Make("Bone", character);
  auto* boneBody = bone->AddComponent<Platform::Rigidbody>();
  auto* boneCollider = bone->AddComponent<Platform::BoxCollider>();
  auto* blade = Make("Blade", character)->AddComponent<Platform::BoxCollider>();
  // The blade starts as a trigger and the full collider as a solid one, the reverse of what is
  // expected, so the checks cannot pass on the starting values.
  blade->SetTrigger(true);
  auto* ragdoll = character->AddComponent<Game::PlowSkinRagdoll>();
  // The bodies, the bone colliders and the blade's collider are handed over before Init, which
  // sets up the full collider of the skin body.
  ragdoll->SetParts({boneBody}, {boneCollider}, {blade});
  ragdoll->Init(*body);
  EXPECT_TRUE(character->GetComponent<Game::PlowCollider>()) << "the full collider is the plough's trigger";
  EXPECT_TRUE(full->IsTrigger());
  // Switching on and then off checks both directions. Only the bone's body changes, from falling
  // freely to kinematic; the three colliders keep their roles in both states.
  for (bool on : {true, false}) {
    ragdoll->Enable(on);
    EXPECT_EQ(boneBody->IsKinematic(), !on) << on;
    EXPECT_EQ(boneBody->UseGravity(), on) << on;
    EXPECT_TRUE(boneCollider->IsTrigger()) << on;
    EXPECT_FALSE(blade->IsTrigger()) << on;
    EXPECT_TRUE(full->IsTrigger()) << on;
  }
  EXPECT_EQ(ragdoll->GetRigidbodies(), std::vector<Platform::Rigidbody*>{boneBody});
}

TEST_F(CoverPropsTest, ACoverFloorTakesThePalettesTextureAndLetsGoWhenDestroyed) {
  auto& state = Game::DataStorage::Data::LevelState();
  // The mode belongs to shared level state, so it is remembered here and put back at the end.
  const Game::GameMode mode = state.Mode;
  auto* changer = Make("Palette")->AddComponent<Game::WorldPaletteChanger>();
  // Builds a floor under the given mode. The mode is set and the floor is set up while its object
  // is inactive, because the component acts on both once it is activated.
  auto floor = [&](Game::GameMode m) {
    state.Mode = m;
    Platform::GameObject* go = Make("Floor");
    go->SetActive(false);
    auto* renderer = go->AddComponent<Platform::MeshRenderer>();
    auto* c = go->AddComponent<Game::FloorMaterialChanger>();
    c->Setup(std::make_shared<Platform::Material>(), changer, renderer);
    go->SetActive(true);
    return go;
  };
  Platform::GameObject* classic = floor(Game::GameMode::AroundTower);
  // The component is gone only after a frame, and by then it must not have left a listener on the
  // palette.
  Frames(1);
  EXPECT_FALSE(classic->GetComponent<Game::FloorMaterialChanger>()) << "outside cover levels it removes itself";
  EXPECT_EQ(changer->PaletteChanged.Count(), 0u);

  Platform::GameObject* cover = floor(Game::GameMode::Cover);
  // No frame has run since the floor was activated, so it must already be listening at this point.
  changer->PaletteChanged.Invoke("Textures/Palette2");
  auto* renderer = cover->GetComponent<Platform::MeshRenderer>();
  ASSERT_TRUE(renderer->material);
  EXPECT_EQ(renderer->material->texture, "Textures/Palette2");
  engine->DestroyImmediate(cover);
  EXPECT_EQ(changer->PaletteChanged.Count(), 0u) << "a destroyed floor no longer listens";
  changer->PaletteChanged.Invoke("Textures/Palette3");  // reaches nothing
  state.Mode = mode;
}

class CoverGlassTest : public CoverPropsTest {
 protected:
  void SetUp() override {
    CoverPropsTest::SetUp();
    Platform::GameObject* level = Make("Level");
    root = level->AddComponent<Game::CoverPatternController>();
    // The switching distance in metres. The tests place the hostage on both sides of it: 5 and 1
    // are near, 30 and 11.5 are away.
    root->SetDistanceToDisableGlass(11);
    hostage = Make("Hostage", level)->AddComponent<Game::AgentRunnerController>();
    root->SetAgent(hostage);
    Platform::GameObject* go = Make("Pane", level);
    auto* renderer = go->AddComponent<Platform::MeshRenderer>();
    pane = go->AddComponent<Game::CoverVerticalGlass>();
    // The first two values are the opacities the tests look for: 0.8 with the hostage near and 0.2
    // with it away.
    pane->Setup(renderer, nullptr, {0.8f, 0.2f, 4, 2});
    Frames(1);
    pane->Init();
  }
  void HostageAt(float x) { hostage->GetTransform().SetPosition({x, 0, 0}); }
  // Half a frame is added before the cast so that a product falling just under a whole number is
  // rounded, not cut down by one frame.
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

  Game::CoverPatternController* root = nullptr;
  Game::AgentRunnerController* hostage = nullptr;
  Game::CoverVerticalGlass* pane = nullptr;
};

TEST_F(CoverGlassTest, APaneShowsWhileTheHostageIsNearAndFadesWhenItIsAway) {
  HostageAt(30);
  pane->Enable();  // the level root's enabling leaves the pane alone
  Seconds(3);
  EXPECT_FLOAT_EQ(pane->CurrentOpacity(), 0.2f) << "far: the disabled look";
  EXPECT_FALSE(pane->SwitchPending());

  HostageAt(5);
  // One second is short of the two-second wait, so the old look must still show. The 1.5 s that
  // follow make 2.5 s in total, enough for the switch to happen.
  Seconds(1);
  EXPECT_FLOAT_EQ(pane->CurrentOpacity(), 0.2f) << "near: the switch waits its two seconds";
  EXPECT_TRUE(pane->SwitchPending());
  Seconds(1.5f);
  EXPECT_FLOAT_EQ(pane->CurrentOpacity(), 0.8f);

  // Counted once the pane has settled. If each check near the hostage queued another delayed
  // switch, ten seconds would pile up many; the allowance of one covers a single switch still
  // waiting.
  const size_t tweens = Platform::Tweens::ActiveCount();
  Seconds(10);
  EXPECT_LE(Platform::Tweens::ActiveCount(), tweens + 1) << "ten seconds near keep one switch waiting at most";
  EXPECT_FLOAT_EQ(pane->CurrentOpacity(), 0.8f);

  // Half a metre beyond the limit of 11. Fading is done within this one second, so unlike showing
  // it does not wait two seconds first.
  HostageAt(11.5f);
  Seconds(1);
  EXPECT_FLOAT_EQ(pane->CurrentOpacity(), 0.2f) << "just beyond the distance: faded again";
}

TEST_F(CoverGlassTest, APaneDestroyedWithASwitchPendingIsNeverTouched) {
  HostageAt(1);
  // Two frames are enough for the pane to see the hostage and queue its switch, but far too few
  // for the switch to happen.
  Frames(2);
  ASSERT_TRUE(pane->SwitchPending());
  engine->DestroyImmediate(&pane->GetGameObject());
  // Three seconds outlast the two-second wait, so the queued switch comes due after the pane is
  // gone. The test passes by getting through this without a crash.
  Seconds(3);  // the pending switch finds no pane
  SUCCEED();
}

}  // namespace
