// The classic in-level tutorials in the tutorial levels that place them.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "LevelRunFixture.h"
#include "core/contracts/IKillable.h"
#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "chunks/flow/PatternController.h"
#include "cover/tutorials/Tutorial.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "shooting/weapons/ShotEvents.h"
#include "ui/framework/TutorialMessage.h"

using namespace Game;
using FlowTest::LevelRunTest;

namespace {

class TutorialLevelsTest : public LevelRunTest {
 protected:
  void TearDown() override {
    GlobalEventDispatcher::Instance().RemoveAllListeners<SuppressNextShot>();
    GlobalEventDispatcher::Instance().RemoveAllListeners<ForceNextShot>();
    LevelRunTest::TearDown();
  }
  static UI::TutorialMessage* Message() {
    return dynamic_cast<UI::TutorialMessage*>(Screen(UIScreens::TutorialMessage));
  }
  // The player's shot as the aiming step reports it, on a collider of `target`.
  static void Fire(const Platform::GameObject& target) {
    Platform::RaycastHit hit;
    hit.collider = target.GetComponentInChildren<Platform::Collider>(true);
    hit.point = target.GetTransform().Position();
    GlobalEventDispatcher::Instance().Dispatch(PlayerFiredEvent(hit, hit));
  }
  CoverMode::Tutorial* TheTutorial() const { return engine->FindObjectOfType<CoverMode::Tutorial>(true); }
};

// Level 1: the kill tutorial freezes until its enemy is shot; a shot at
// anything else is dropped; the bit is saved only at the win.
TEST_F(TutorialLevelsTest, LevelOneFreezesUntilItsEnemyIsShotAndSavesAtTheWin) {
  ASSERT_TRUE(OpenLevel());
  ASSERT_EQ(Var::CurrentLevel(), 1);
  ASSERT_TRUE(StartRound());
  ASSERT_TRUE(Until([&] { return Message() != nullptr; }, 20)) << "the kill tutorial never showed";
  CoverMode::Tutorial* tutorial = TheTutorial();
  ASSERT_NE(tutorial, nullptr);
  Platform::GameObject* target = tutorial->targetObject.GetAlive();
  ASSERT_NE(target, nullptr);
  Frames(3);
  EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 0);

  int suppressed = 0, forced = 0;
  Platform::GameObject* elsewhere = Make("Wall");
  auto& bus = GlobalEventDispatcher::Instance();
  bus.AddListener<SuppressNextShot>(
      Handler<const SuppressNextShot&>::Bind(*elsewhere, [&](const SuppressNextShot&) { ++suppressed; }));
  bus.AddListener<ForceNextShot>(Handler<const ForceNextShot&>::Bind(*elsewhere, [&](const ForceNextShot&) { ++forced; }));
  elsewhere->AddComponent<Platform::BoxCollider>();
  Fire(*elsewhere);
  EXPECT_EQ(suppressed, 1);
  EXPECT_EQ(forced, 0);
  EXPECT_NE(Message(), nullptr);

  Fire(*target);
  EXPECT_EQ(forced, 1);
  ASSERT_TRUE(Until([&] { return Message() == nullptr; }, 3)) << "the hit hides the message";
  Frames(2);
  EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 1);
  EXPECT_FALSE(Var::IsTutorialComplete(CoverMode::TutorialType::KillEnemy)) << "saved only at the win";
  ASSERT_TRUE(Until(
      [&] {
        KillEveryEnemy();
        return Screen(UIScreens::LevelCompleteScreen) != nullptr;
      },
      20));
  EXPECT_TRUE(Var::IsTutorialComplete(CoverMode::TutorialType::KillEnemy));
}

// The roof stands on the top storey, whatever it carries: a storey measured
// too short let the roof's stairs cut through the enemy the kill tutorial
// points at, so a tap there could never reach it.
TEST_F(TutorialLevelsTest, LevelOneRoofStandsAboveItsEnemies) {
  ASSERT_TRUE(OpenLevel());
  ASSERT_EQ(Var::CurrentLevel(), 1);
  float roofBase = std::numeric_limits<float>::infinity(), enemyTop = -roofBase;
  std::vector<ChunkSaveSystem::PatternController*> patterns;
  engine->FindObjectsOfType(patterns);
  ASSERT_FALSE(patterns.empty());
  for (Platform::Transform* chunk : patterns.front()->GetTransform().Parent()->Children())
    if (!chunk->GetGameObject().GetComponent<ChunkSaveSystem::PatternController>())
      roofBase = std::min(roofBase, chunk->Position().y);
  std::vector<IKillable*> killables;
  engine->FindObjectsOfType(killables);
  ASSERT_FALSE(killables.empty());
  for (IKillable* k : killables) {
    std::vector<Platform::Collider*> colliders;
    k->CharacterObject().GetComponentsInChildren(colliders);
    for (const Platform::Collider* c : colliders) enemyTop = std::max(enemyTop, c->GetBounds().Max().y);
  }
  EXPECT_GE(roofBase, enemyTop);
}

// The target shot before the start point: the tutorial never shows, and
// waits for the win to save.
TEST_F(TutorialLevelsTest, ATargetShotBeforeTheStartCompletesSilently) {
  ASSERT_TRUE(OpenLevel());
  ASSERT_TRUE(StartRound());
  ASSERT_TRUE(Until([&] { return TheTutorial() && TheTutorial()->targetObject.GetAlive(); }, 10));
  Fire(*TheTutorial()->targetObject.GetAlive());
  EXPECT_TRUE(TheTutorial()->IsTutorialComplete());
  EXPECT_FALSE(Var::IsTutorialComplete(CoverMode::TutorialType::KillEnemy));
  bool shown = false;
  ASSERT_TRUE(Until(
      [&] {
        shown = shown || Message() != nullptr;
        KillEveryEnemy();
        return Screen(UIScreens::LevelCompleteScreen) != nullptr;
      },
      20));
  EXPECT_FALSE(shown);
  EXPECT_TRUE(Var::IsTutorialComplete(CoverMode::TutorialType::KillEnemy));
}

// Level 3: the explosion message needs no shot; a released tap closes it,
// thaws the game and saves at once.
TEST_F(TutorialLevelsTest, LevelThreeExplosionMessageClosesOnATap) {
  Var::SetCurrentLevel(3);
  ASSERT_TRUE(OpenLevel());
  ASSERT_TRUE(StartRound());
  ASSERT_TRUE(Until([&] { return Message() != nullptr; }, 30)) << "the explosion tutorial never showed";
  Frames(3);
  EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 0);
  engine->GetInput().PushPointer({0, Platform::PointerEventType::Down, {100, 100}});
  Frames(1);
  engine->GetInput().PushPointer({0, Platform::PointerEventType::Up, {100, 100}});
  ASSERT_TRUE(Until([&] { return Message() == nullptr; }, 3));
  Frames(2);
  EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 1);
  EXPECT_TRUE(Var::IsTutorialComplete(CoverMode::TutorialType::Explosion));
}

}  // namespace
