// The player's creation and head, the kill cameras' single instances, the
// zoom's real-time blend, and the difficulty filter of enemies and segments.
#include <gtest/gtest.h>

#include "ShootingFixture.h"
#include "core/data/Var.h"
#include "core/pool/PoolManager.h"
#include "platform/engine/Time.h"
#include "shooting/camera/KillCameraAnimator.h"
#include "shooting/camera/KillEnemyCameraAnimator.h"
#include "shooting/camera/ZoomCameraAnimator.h"
#include "shooting/enemies/DifficultyEnemyEnabler.h"
#include "shooting/enemies/PathSegment.h"
#include "shooting/player/Player.h"
#include "skins/roles/BaseSkinAnimator.h"
#include "skins/roles/BaseSkinBody.h"

using namespace ShootingTest;

namespace {

class PlayerAndCamerasTest : public ShootingFixture {};

// The player is built by hand from a bare object and a skin, so each link between the two is
// visible: the skin has to end up initialised, its animator switched on, and the head the player
// answers has to be the one its skin's body knows.
TEST_F(PlayerAndCamerasTest, PlayerInitialisesItsSkinAndAnswersItsHeadThroughTheSceneLinks) {
  // The container is set before the player wakes, as its template does.
  Platform::GameObject* go = Make("Player");
  // While the object is inactive, the player added to it does not wake. Without this, AddComponent
  // would wake it at once, before SetSkinContainer had given it a skin to initialise.
  go->SetActive(false);
  Platform::GameObject* skinObject = engine->Instantiate(Platform::Template{"Skins/Player/Player"}, &go->GetTransform());
  ASSERT_TRUE(skinObject);
  auto* skin = skinObject->GetComponent<Game::Skins::SkinContainer>();
  auto* player = go->AddComponent<Game::Player>();
  player->SetSkinContainer(skin);
  go->SetActive(true);

  ASSERT_TRUE(skin->IsInitialised());
  ASSERT_TRUE(player->Head());
  EXPECT_EQ(player->Head(), skin->Body()->HeadTransform());
  EXPECT_TRUE(skin->SkinAnimator()->Animator()->IsEnabled());

  auto& links = Game::DataStorage::Data::SceneLinks();
  // The link is set by hand and never cleared by the test. After the object is destroyed and a
  // frame has run, GetAlive has to notice by itself that the player is gone and answer null
  // instead of a dangling pointer.
  links.PlayerRef = player;
  EXPECT_EQ(links.PlayerRef.GetAlive(), player);
  engine->Destroy(go);
  Frames(1);
  EXPECT_EQ(links.PlayerRef.GetAlive(), nullptr);
}

TEST_F(PlayerAndCamerasTest, PlayerWithoutSkinHasNoHeadAndSaysSo) {
  // The log has to be listening before the call to Head, because the error it looks for is written
  // during that call.
  LogLines log;
  auto* player = Make("Player")->AddComponent<Game::Player>();
  EXPECT_EQ(player->Head(), nullptr);
  EXPECT_NE(log.Errors().find("no skin"), std::string::npos);
}

TEST_F(PlayerAndCamerasTest, KillCamerasExistOnlyWhileTheirObjectLives) {
  EXPECT_FALSE(Game::KillEnemyCameraAnimator::IsAnimation());
  EXPECT_FALSE(Game::KillCameraAnimator::IsAnimation());
  Platform::GameObject* enemyCam = Make("KillEnemyCamera");
  // Adding the component is enough: IsAnimation is asked without running a frame in between. The
  // two cameras keep separate instances, so the other class still answers false.
  enemyCam->AddComponent<Game::KillEnemyCameraAnimator>();
  EXPECT_TRUE(Game::KillEnemyCameraAnimator::IsAnimation());
  EXPECT_FALSE(Game::KillCameraAnimator::IsAnimation());
  Platform::GameObject* deathCam = Make("KillCamera");
  deathCam->AddComponent<Game::KillCameraAnimator>();
  EXPECT_TRUE(Game::KillCameraAnimator::IsAnimation());

  // The answer changes with the Destroy call itself, while the instance pointer is looked at only
  // after the next frame. Code that asks IsAnimation in between already sees the camera as
  // finished.
  engine->Destroy(enemyCam);
  EXPECT_FALSE(Game::KillEnemyCameraAnimator::IsAnimation());  // ending: no longer counts
  EXPECT_TRUE(Game::KillCameraAnimator::IsAnimation());
  Frames(1);
  EXPECT_EQ(Game::KillEnemyCameraAnimator::Instance(), nullptr);
  // Made without a bullet to follow, the death camera ends at its first step.
  EXPECT_FALSE(Game::KillCameraAnimator::IsAnimation());
  EXPECT_EQ(Game::KillCameraAnimator::Instance(), nullptr);
  (void)deathCam;
}

TEST_F(PlayerAndCamerasTest, ZoomBlendsInRealTimeAndReversesFromWhereItIs) {
  // This early request is dropped, not kept for later: after Create and two frames the zoom still
  // stands at 0.
  Game::ZoomCameraAnimator::SetZoom(1);  // no instance yet: nothing
  Game::ZoomCameraAnimator::Create();
  Game::ZoomCameraAnimator::Create();  // one per scene
  std::vector<Game::ZoomCameraAnimator*> all;
  engine->FindObjectsOfType(all, true);
  ASSERT_EQ(all.size(), 1u);
  Game::ZoomCameraAnimator* zoom = all[0];
  EXPECT_EQ(zoom->GetGameObject().Name(), "ZoomCameraObject");
  Frames(2);
  EXPECT_EQ(zoom->CurrentZoom(), 0);

  // Slow motion does not slow the zoom: about 1.4 real seconds for 0 -> 1.
  Platform::Time::SetTimeScale(0.2f);
  Game::ZoomCameraAnimator::SetZoom(1);
  // At a time scale of 0.2 these 72 frames are 1.2 real seconds but only 0.24 s of game time. A
  // blend run on game time would have barely begun, far from the 0.75 asked for below.
  Frames(72);  // 1.2 s
  EXPECT_TRUE(zoom->IsAnimation());
  EXPECT_GT(zoom->CurrentZoom(), 0.75f);
  Frames(18);  // 1.5 s
  EXPECT_FALSE(zoom->IsAnimation());
  EXPECT_EQ(zoom->CurrentZoom(), 1);

  Game::ZoomCameraAnimator::SetZoom(0);
  // Half a real second is less than the full blend needs, so the way down is broken off while the
  // value is still between the ends.
  Frames(30);
  const float midway = zoom->CurrentZoom();
  EXPECT_LT(midway, 1);
  Game::ZoomCameraAnimator::SetZoom(1);
  Frames(1);
  // A single frame is enough to see the value climb again, so the new target takes effect without
  // the way down being finished first.
  EXPECT_GT(zoom->CurrentZoom(), midway);
  // The time scale is global, so it is put back before the test ends.
  Platform::Time::SetTimeScale(1);
}

TEST_F(PlayerAndCamerasTest, DifficultyFilterReadsTheDefaultSwitchBelowTheStartLevelAndTheTierAbove) {
  struct Case {
    int level;
    float difficulty;  // easy up to 35, hard from 45
    bool expected;
  } cases[] = {
      {1, 50, true},    // below the start level: default switch (on), whatever the tier
      {5, 20, false},   // easy: off
      {5, 40, true},    // normal: on
      {5, 50, false},   // hard: off
  };
  auto* enabler = Make("Enemy")->AddComponent<Game::DifficultyEnemyEnabler>();
  // The default and normal switches are on, easy and hard are off. The row with level 1 and
  // difficulty 50 can therefore pass only through the default switch, since the hard one would
  // refuse it.
  enabler->Set(true, false, true, false);
  for (const Case& c : cases) {
    // Packs both inputs into one number for the failure message: level 5 at difficulty 20 reads
    // 5020.
    SCOPED_TRACE(c.level * 1000 + static_cast<int>(c.difficulty));
    Game::Var::SetCurrentLevel(c.level);
    Game::Var::SetGameDifficultyValue(c.difficulty);
    EXPECT_EQ(enabler->ShouldEnable(), c.expected);
  }
}

TEST_F(PlayerAndCamerasTest, SegmentStartSwitchesOffFilteredEnemiesAndCountsThem) {
  Game::Var::SetCurrentLevel(5);
  Game::Var::SetGameDifficultyValue(50);  // hard
  Platform::GameObject* segmentObject = Make("Segment", chunkObject);
  Game::Enemy* kept = Spawn("Prefabs/Chunk/ArmoredEnemy", {0, 0, 0}, segmentObject);
  Game::Enemy* dropped = Spawn("Prefabs/Chunk/ArmoredEnemy", {2, 0, 0}, segmentObject);
  // Not a child of the segment, unlike the other two, so it can reach the segment only through
  // SetLinkedEnemies.
  Game::Enemy* linked = Spawn("Prefabs/Chunk/SimpleEnemy", {4, 0, 0});
  // Only the hard switch is off, and 50 is a hard value, so this enemy and the linked one are
  // filtered out. The kept one goes by the switches of its own template.
  dropped->GetGameObject().GetComponent<Game::DifficultyEnemyEnabler>()->Set(true, true, true, false);
  linked->GetGameObject().GetComponent<Game::DifficultyEnemyEnabler>()->Set(true, true, true, false);
  auto* segment = segmentObject->AddComponent<Game::PathSegment>();
  segment->SetLinkedEnemies({linked});
  for (Game::Enemy* e : {kept, dropped, linked}) e->Activate();
  // Counted after Activate, when the enemies have taken their health bars, so the difference
  // measured at the end comes from bars handed back.
  const size_t freeBars = Game::PoolManager::Instance()->FreeCount(Game::PoolItemType::EnemyHealthBar);

  // The result is the number removed: one child and one linked enemy. The segment's own list must
  // shrink along with it, leaving the kept enemy as its single entry.
  EXPECT_EQ(segment->SegmentPatternStarted(), 2);
  ASSERT_EQ(segment->Enemies().size(), 1u);
  EXPECT_EQ(segment->Enemies()[0].Get(), kept);
  for (Game::Enemy* e : {dropped, linked}) {
    // A filtered enemy has to count as killed, not merely be hidden, although nothing has hit it.
    EXPECT_TRUE(e->IsKilled());
    EXPECT_FALSE(e->IsAlive());
    EXPECT_FALSE(e->GetGameObject().ActiveSelf());
    EXPECT_EQ(e->CurrentHealthBar(), nullptr);
  }
  // Both removed enemies' bars are back in the pool.
  EXPECT_EQ(Game::PoolManager::Instance()->FreeCount(Game::PoolItemType::EnemyHealthBar), freeBars + 2);
  EXPECT_FALSE(kept->IsKilled());
}

}  // namespace
