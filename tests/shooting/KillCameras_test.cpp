/*
 * Checks when the two kill cameras may start and that the game camera and time come back unchanged
 * afterwards. The fixture instantiates a camera rig and publishes its camera and holder through
 * the scene links. A test then puts enemies in front of a bullet, calls TryStart and reads
 * IsAnimation. The animators are called through static functions, so the enemy camera's run state
 * is reset before and after each test. The last test lets the player's death camera take over from
 * a running enemy camera.
 */
#include <gtest/gtest.h>

#include "ShootingFixture.h"
#include "core/events/ChunkCompletedEvent.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/remote/RemoteConfigSource.h"
#include "core/scene/SceneLinks.h"
#include "core/settings/GlobalSettings.h"
#include "platform/engine/Time.h"
#include "platform/render/Render.h"
#include "shooting/camera/CameraRig.h"
#include "shooting/camera/KillCameraAnimator.h"
#include "shooting/camera/KillEnemyCameraAnimator.h"
#include "shooting/projectiles/BulletController.h"

using namespace Game;

namespace {

class KillCameraTest : public ShootingTest::ShootingFixture {
 protected:
  void SetUp() override {
    ShootingFixture::SetUp();
    KillEnemyCameraAnimator::ResetRunState();
    GlobalSettings::SetKillcamEnabled(true);
    Remote({{"killcam_pause_active", 0}});  // the pause after a camera is not under test here
    KillEnemyCameraAnimator::Init();
    rig = engine->Instantiate(Platform::Template{kCameraRigTemplate});
    // The rig is walked by child index: root, holder, parent, camera. Reordering the children of
    // the template would make these pointers name the wrong objects.
    Platform::Transform& holder = *rig->GetTransform().GetChild(0);
    parent = holder.GetChild(0);
    camera = &parent->GetChild(0)->GetGameObject();
    auto& links = DataStorage::Data::SceneLinks();
    // TryStart is given no camera, so the links must name the one whose parent and position the
    // tests check.
    links.MainCameraTransform = &camera->GetTransform();
    links.MainCameraHolder = &holder;
  }
  void TearDown() override {
    KillEnemyCameraAnimator::ResetRunState();
    ShootingFixture::TearDown();
  }
  BulletController* Bullet(const Platform::Vector3& at) {
    Platform::GameObject* go = PoolManager::SpawnObject(PoolItemType::PlayerPistolBullet, at, Platform::QuatIdentity);
    auto* b = go->GetComponent<BulletController>();
    // Flies along z at 80, the same speed the tests pass to TryStart when they want a camera.
    b->Init({0, 0, 80}, 1, 100, false, 0, 0, 1, false);
    return b;
  }
  Enemy* EnemyAt(const Platform::Vector3& at, const char* path = "Prefabs/Chunk/SimpleEnemy") {
    Enemy* e = Spawn(path, at);
    e->Activate();
    // Brings the colliders to the new position before TryStart looks along the bullet's path in
    // the same frame.
    Platform::Physics::SyncTransforms();
    return e;
  }
  Platform::GameObject* rig = nullptr;
  Platform::Transform* parent = nullptr;
  Platform::GameObject* camera = nullptr;
};

TEST_F(KillCameraTest, TwoKillableEnemiesInALineStartItWhateverTheChanceAndItEndsRestored) {
  EnemyAt({0, 0, 8});
  EnemyAt({0, 0, 11});
  BulletController* b = Bullet({0, 1.3f, 0});
  // Both enemies stand at x 0 between the bullet and z 15, so its path crosses the two of them,
  // and a damage of 100 is enough for each.
  KillEnemyCameraAnimator::TryStart(*b, {0, 0, 1}, {0, 1.3f, 15}, 80, 100, 3);
  ASSERT_TRUE(KillEnemyCameraAnimator::IsAnimation()) << "not the shot's first bullet, yet a line";
  EXPECT_EQ(camera->GetTransform().Parent(), nullptr) << "the camera moves in world space";
  EXPECT_LT(Platform::Time::TimeScale(), 0.5f);
  // The count of chunks since the last camera begins at 1, so 0 shows that the start set it back.
  EXPECT_EQ(KillEnemyCameraAnimator::ActiveChunksAgo(), 0);
  // Cancel has to undo all that the start changed: the parent, the local position and the time
  // scale. The count of cameras in the level state is kept, so a cancelled one still counts.
  KillEnemyCameraAnimator::Cancel();
  EXPECT_FALSE(KillEnemyCameraAnimator::IsAnimation());
  EXPECT_EQ(camera->GetTransform().Parent(), parent);
  EXPECT_EQ(camera->GetTransform().LocalPosition(), Platform::Vector3(0, 0, 0));
  EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 1);
  EXPECT_EQ(DataStorage::Data::LevelState().CountKillEnemyCameras, 1);
}

TEST_F(KillCameraTest, ASingleEnemyNeedsTheFirstBulletAndEnoughChunks) {
  EnemyAt({0, 0, 10});
  int started = 0;
  // The start is partly chance, so one refusal would prove little; 200 tries without a start show
  // that the chunk rule blocks it.
  for (int i = 0; i < 200; ++i) {
    BulletController* b = Bullet({0, 1.3f, 0});
    // Not enough chunks since the last one (it starts at 1; 3 are asked).
    KillEnemyCameraAnimator::TryStart(*b, {0, 0, 1}, {0, 1.3f, 15}, 80, 100, 0);
    // Cancelling gives the camera back, so the next try meets the same state as this one.
    if (KillEnemyCameraAnimator::IsAnimation()) ++started, KillEnemyCameraAnimator::Cancel();
    b->ReturnToPool();
  }
  EXPECT_EQ(started, 0);
  // Three chunks later the rare single-kill camera may start: about one first bullet in eight.
  for (int i = 0; i < 400; ++i) {
    // Dispatched in each round, because a start sets the count to 0 and the following rounds would
    // otherwise fail on the chunk rule.
    for (int c = 0; c < 3; ++c) GlobalEventDispatcher::Instance().Dispatch(Events::ChunkCompletedEvent());
    BulletController* b = Bullet({0, 1.3f, 0});
    // Even rounds pass 0, the first bullet of a shot, and odd rounds pass 1, which leaves 200
    // first bullets among 400.
    KillEnemyCameraAnimator::TryStart(*b, {0, 0, 1}, {0, 1.3f, 15}, 80, 100, i % 2);
    if (KillEnemyCameraAnimator::IsAnimation()) ++started, KillEnemyCameraAnimator::Cancel();
    b->ReturnToPool();
  }
  // One in eight of 200 is about 25. The bounds are wide enough for chance, yet a camera that
  // never starts fails the lower one.
  EXPECT_GT(started, 8) << "of 200 first bullets";
  EXPECT_LT(started, 50);
}

TEST_F(KillCameraTest, AnEnemyTheBulletCannotKillNeverStartsIt) {
  Enemy* first = EnemyAt({0, 0, 8});
  Enemy* second = EnemyAt({0, 0, 11});
  // Makes sure the damage of 1 really is too low, so that the missing camera below is due to it;
  // the line and the first bullet would otherwise allow a start.
  ASSERT_FALSE(first->CanKill(1));
  ASSERT_FALSE(second->CanKill(1));
  BulletController* b = Bullet({0, 1.3f, 0});
  KillEnemyCameraAnimator::TryStart(*b, {0, 0, 1}, {0, 1.3f, 15}, 80, 1, 0);
  EXPECT_FALSE(KillEnemyCameraAnimator::IsAnimation());
}

TEST_F(KillCameraTest, NoBulletSpeedNoCamera) {
  EnemyAt({0, 0, 8});
  EnemyAt({0, 0, 11});
  BulletController* b = Bullet({0, 1.3f, 0});
  // Here the speed of 0 stands in the way: the line of two and the damage of 100 are those of the
  // test that starts a camera.
  KillEnemyCameraAnimator::TryStart(*b, {0, 0, 1}, {0, 1.3f, 15}, 0, 100, 0);
  EXPECT_FALSE(KillEnemyCameraAnimator::IsAnimation());
}

TEST_F(KillCameraTest, ThePlayerDeathCameraNeedsAClearLineAndCancelsTheEnemyCamera) {
  Platform::GameObject* bullet = Make("EnemyBullet");
  bullet->GetTransform().SetPosition({0, 1.5f, 10});
  Platform::GameObject* wall = Make("Wall");
  wall->SetLayer(LayerIndex(Layers::Hard));
  wall->GetTransform().SetPosition({0, 1.5f, 5});
  // A wall of 4 by 4 on the hard layer, halfway between the bullet at z 10 and the origin, blocks
  // the line the death camera needs.
  wall->AddComponent<Platform::BoxCollider>()->SetSize({4, 4, 0.3f});
  Platform::Physics::SyncTransforms();
  KillCameraAnimator::TryStart(bullet->GetTransform(), {0, 0, -1}, 10, 0.25f, false);
  EXPECT_FALSE(KillCameraAnimator::IsAnimation());
  Platform::Destroy(wall);
  // Lets the destruction take effect before the sync, so that the wall no longer blocks the second
  // try.
  Tick(1);
  Platform::Physics::SyncTransforms();

  EnemyAt({0, 0, 8});
  EnemyAt({0, 0, 11});
  KillEnemyCameraAnimator::TryStart(*Bullet({0, 1.3f, 0}), {0, 0, 1}, {0, 1.3f, 15}, 80, 100, 3);
  ASSERT_TRUE(KillEnemyCameraAnimator::IsAnimation());
  // Called while the enemy camera holds the detached camera. That one must hand it back first, or
  // two animations would move the same transform.
  KillCameraAnimator::TryStart(bullet->GetTransform(), {0, 0, -1}, 10, 0.25f, false);
  EXPECT_TRUE(KillCameraAnimator::IsAnimation());
  EXPECT_FALSE(KillEnemyCameraAnimator::IsAnimation());
  EXPECT_EQ(camera->GetTransform().Parent(), parent) << "the enemy camera gave the camera back";
  // At normal speed 0.3 s would be 18 ticks; 400 leave room for the slowed time.
  Tick(400);  // its own slow motion stretches the bullet's 0.3 s
  EXPECT_FALSE(KillCameraAnimator::IsAnimation()) << "over after the bullet's time";
  EXPECT_EQ(camera->GetTransform().LocalPosition(), Platform::Vector3(0, 0, 0));
}

}  // namespace
