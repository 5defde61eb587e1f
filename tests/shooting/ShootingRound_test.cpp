// A round played end to end in a headless scene built in code: the level's
// touch input, aiming, the player's gun and bullets, a barrel's blast, an
// enemy's shot, the player's death and shield. A small test component plays
// the game controller's part.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "ShootingFixture.h"
#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/HudEvents.h"
#include "core/events/LevelEndEvents.h"
#include "core/scene/SceneLinks.h"
#include "core/services/LevelServices.h"
#include "core/services/TouchEvents.h"
#include "platform/engine/Input.h"
#include "platform/render/Render.h"
#include "platform/ui/RectTransform.h"
#include "services/analytics/LogAnalytics.h"
#include "shooting/aim/ShootLogic.h"
#include "shooting/blast/ExplosionManager.h"
#include "shooting/camera/CameraRig.h"
#include "shooting/explosions/Explosive.h"
#include "shooting/hints/GameHint.h"
#include "shooting/hints/GameHintCollector.h"
#include "shooting/killables/Hostage.h"
#include "shooting/player/Player.h"
#include "shooting/player/PlayerTemplate.h"
#include "shooting/player/ShieldBooster.h"
#include "shooting/projectiles/BulletController.h"
#include "shooting/projectiles/BulletEvents.h"
#include "shooting/projectiles/EnemyBulletController.h"
#include "shooting/projectiles/EnemyShotLauncher.h"
#include "skins/weapons/EnemyShots.h"
#include "shooting/projectiles/ExplosiveProjectile.h"
#include "shooting/weapons/DirectShooter.h"
#include "shooting/weapons/ShotEvents.h"
#include "shooting/weapons/WeaponData.h"
#include "skins/SkinContainer.h"
#include "skins/roles/BaseSkinWeapon.h"

using namespace Game;

namespace {

// The game controller's part: queue taps, shoot in the late step, tick the
// shooter, blow reported explosives.
class RoundDriver final : public Platform::Component {
 public:
  // StartRound calls this by hand, because it needs the main camera link and the touch service
  // that the fixture's SetUp provides. Creating the shooter here also starts its fire-rate wait.
  void Begin() {
    const auto config = DataStorage::Data::Configs().ShootModeConfig();
    _aim = std::make_unique<ShootLogic>(config->ScreenShootRect, config->ScreenShootRadius);
    shooter = ShooterFabric::GetShooter(GameMode::AroundTower);
    _blasts = std::make_unique<ExplosionManager>(&DataStorage::Data::SceneLinks().MainCamera()->GetGameObject(),
                                                 std::vector<ExplosionManager::FloorRange>{{-1, 20}});
    // One slot, not a queue: a second tap before the next late step replaces the first.
    LevelServices::Touches()->OnTouchBegin.Add(
        Handler<const Platform::Vector3&>::Bind(*this, [this](const Platform::Vector3& p) { _queued = p; }));
    GlobalEventDispatcher::Instance().AddListener(*this, &RoundDriver::OnBulletCollision);
  }
  // Runs before LateUpdate in a frame, so a shot made from a tap is first advanced by the
  // following frame's update.
  void Update() override {
    if (shooter) shooter->Update();
  }
  void LateUpdate() override {
    // Without a shooter the tap stays stored. Otherwise it is used up after one attempt, whether
    // or not the aim let it fire.
    if (!_queued || !shooter) return;
    _aim->ShootPositionWithShooter(*_queued, *shooter);
    _queued.reset();
  }
  // Update and LateUpdate both test the pointer, so neither uses the shooter after this.
  void OnDestroy() override { shooter.reset(); }
  std::unique_ptr<DirectShooter> shooter;

 private:
  void OnBulletCollision(const BulletCollideObjectEvent& e) {
    Platform::GameObject* other = e.Other.GetAlive();
    auto* explosive = other ? other->GetComponent<Explosive>() : nullptr;
    // An explosive that is already destroyed is skipped, so a second bullet striking it does not
    // set off another blast.
    if (!explosive || explosive->IsDestroyed()) return;
    Platform::GameObject* bullet = e.Bullet.GetAlive();
    // The bullet may be gone by now; the explosive still blows, but as an ordinary hit rather than
    // a rocket's.
    const bool rocket = bullet && bullet->GetComponent<ExplosiveProjectile>();
    _blasts->ExplodeExplosive(*explosive, rocket);
    // Clears the bullet's miss mark, since setting off an explosive counts as a hit; the barrel
    // test checks this through ShotsMissed.
    if (auto* b = bullet ? bullet->GetComponent<BulletController>() : nullptr) b->SetMiss(false);
  }
  std::unique_ptr<ShootLogic> _aim;
  std::unique_ptr<ExplosionManager> _blasts;
  std::optional<Platform::Vector3> _queued;
};

// Uses the game's own camera rig and player templates rather than the base fixture's MakePlayer. A
// test places its targets, calls StartRound to add the driver, then taps or fires an enemy's
// weapon and runs frames until the outcome can be read.
class ShootingRoundTest : public ShootingTest::ShootingFixture {
 protected:
  void SetUp() override {
    ShootingFixture::SetUp();
    // Enemy shots fly in this round.
    InstallEnemyShots();
    Var::CompleteTutorial(CoverMode::TutorialType::Hostage);
    // The counters are static and outlive a test, so they are cleared before ShotsMissed or
    // UsedTnt is checked.
    Analytics::LogAnalytics::ResetForTests();
    auto& links = DataStorage::Data::SceneLinks();
    rig = engine->Instantiate(Platform::Template{kCameraRigTemplate});
    rig->GetTransform().SetPosition({0, 1.7f, -2.5f});
    Platform::Transform& holder = *rig->GetTransform().GetChild(0);
    // Depends on the template's layout: the holder is the rig's first child and the camera sits
    // two levels below it, by first children. Reordering the template's children breaks this
    // lookup.
    camera = holder.GetChild(0)->GetChild(0)->GetGameObject().GetComponent<Platform::Camera>();
    // RoundDriver::Begin reads this link for its ExplosionManager, so it must be set before
    // StartRound.
    links.SetMainCamera(camera);
    links.MainCameraTransform = &camera->GetTransform();
    links.MainCameraHolder = &holder;
    playerObject = engine->Instantiate(Platform::Template{kPlayerTemplate});
    player = playerObject->GetComponent<Player>();
    links.PlayerRef = player;
    // The building behind the enemies: aiming reaches as far as what the finger sees.
    Wall({0, 2, 20}, {30, 6, 0.5f});
    GlobalEventDispatcher::Instance().AddListener<EnemyDownEvent>(
        Handler<const EnemyDownEvent&>::Bind(*playerObject, [this](const EnemyDownEvent& e) { downs.push_back(e.DamageCause); }));
    GlobalEventDispatcher::Instance().AddListener<KillCameraFinished>(
        Handler<const KillCameraFinished&>::Bind(*playerObject, [this](const KillCameraFinished& e) { finished.push_back(e.Reason); }));
    Tick(2);
  }
  void StartRound() {
    driver = Make("GameController")->AddComponent<RoundDriver>();
    driver->Begin();
    Tick(30);  // past the fire-rate wait of the shooter's creation
  }
  // Spawn only places the enemy, so turning and activating it happen here. It faces -z, towards
  // the camera. The sync makes its colliders visible to raycasts at the new place without waiting
  // for a physics step.
  Enemy* EnemyAt(const Platform::Vector3& at) {
    Enemy* e = Spawn("Prefabs/Chunk/SimpleEnemy", at);
    e->GetTransform().SetRotation(Platform::LookRotation({0, 0, -1}));
    e->Activate();
    Platform::Physics::SyncTransforms();
    return e;
  }
  // Projects the world point at the moment of the call, so it must be in the camera's view. The Up
  // event is only queued here and is handled by the caller's next Tick; the shot itself may also
  // need that further frame, as the first test shows.
  void Tap(const Platform::Vector3& world) {
    const Platform::Vector3 s = camera->WorldToScreenPoint(world);
    engine->GetInput().PushPointer({0, Platform::PointerEventType::Down, {s.x, s.y}});
    Tick(1);
    engine->GetInput().PushPointer({0, Platform::PointerEventType::Up, {s.x, s.y}});
  }
  // The size is the full extent, centred on the position: a depth of 0.3 at z = 12.5 fills 12.35
  // to 12.65. The Hard layer is the one the fixture's floor uses.
  Platform::GameObject* Wall(const Platform::Vector3& at, const Platform::Vector3& size) {
    Platform::GameObject* go = Make("Wall");
    go->SetLayer(LayerIndex(Layers::Hard));
    go->GetTransform().SetPosition(at);
    go->AddComponent<Platform::BoxCollider>()->SetSize(size);
    Platform::Physics::SyncTransforms();
    return go;
  }

  Platform::GameObject* rig = nullptr;
  Platform::Camera* camera = nullptr;
  Platform::GameObject* playerObject = nullptr;
  Player* player = nullptr;
  RoundDriver* driver = nullptr;
  std::vector<int> downs;
  std::vector<GameOverReason> finished;
};

TEST_F(ShootingRoundTest, ATapAtAnEnemyFiresOneBulletAfterTheDelayAndKillsIt) {
  Enemy* enemy = EnemyAt({0, 0, 12});
  StartRound();
  int fired = 0;
  // Counts bullets actually launched, while ShotsMade counts the accepted shot; the two differ
  // during the shoot delay.
  GlobalEventDispatcher::Instance().AddListener<BulletInitEvent>(
      Handler<const BulletInitEvent&>::Bind(*playerObject, [&fired](const BulletInitEvent&) { ++fired; }));
  Tap(enemy->Center());
  Tick(1);  // the tap reaches the game controller's late step
  EXPECT_EQ(driver->shooter->ShotsMade(), 1);
  EXPECT_EQ(fired, 0) << "the shoot delay has not passed";
  // At 60 frames a second the delay is three frames; the fourth leaves room for rounding.
  Tick(4);  // 0.05 s of shoot delay
  EXPECT_EQ(fired, 1);
  Tick(40);
  EXPECT_FALSE(enemy->IsAlive());
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0], static_cast<int>(DamageCause::Shot));
  // Gives the bullet time to finish, so that a miss recorded late would still show in the count.
  Tick(60);
  EXPECT_EQ(Analytics::LogAnalytics::ShotsMissed(), 0);
}

// Taps at a chest, at a head and at where a dead enemy stood, with the real
// aim, gun and bullets: the skin's colliders take the hits, the kill pushes
// the body, the head counts, and a dead body leaves nothing standing to aim
// at.
TEST_F(ShootingRoundTest, BulletsMeetTheSkinsCollidersAndNothingStandsWhereTheDeadStood) {
  Platform::Registry::Instance().RegisterTemplate("Test/WorldHint", [] {
    Platform::GameObject* go = Platform::Engine::Current().CreateGameObject("WorldHint");
    go->AddComponent<Platform::RectTransform>();
    return go;
  });
  auto* hints = Make("Hints")->AddComponent<GameHintCollector>();
  hints->Setup({}, Make("Banner")->AddComponent<GameHint>(), nullptr, Platform::Template{"Test/WorldHint"});
  // One entry per shot, in tap order, so the size checks below also prove that each tap fired.
  std::vector<Platform::RaycastHit> aimed;
  GlobalEventDispatcher::Instance().AddListener<PlayerFiredEvent>(
      Handler<const PlayerFiredEvent&>::Bind(*playerObject, [&aimed](const PlayerFiredEvent& e) { aimed.push_back(e.Info); }));
  auto headShots = [hints] {
    int n = 0;
    // The hints are held by handles that may outlive their objects, so dead ones are skipped. It
    // counts the hints listed at the time of the call, not all that were ever shown.
    for (const auto& h : hints->ShownHints())
      if (const GameHint* hint = h.GetAlive(); hint && hint->CurrentType() == GameHint::HintType::HeadShot) ++n;
    return n;
  };
  auto belongsTo = [](const Platform::Collider* c, const Enemy* e) {
    // The collider sits somewhere below the enemy in the hierarchy, so the search goes up through
    // the parents and includes inactive objects. A shot that hit no collider belongs to nobody.
    return c && c->GetGameObject().GetComponentInParent<Enemy>(true) == e;
  };
  Enemy* chest = EnemyAt({0, 0, 12});
  Enemy* head = EnemyAt({-2, 0, 12});
  StartRound();
  Tick(15);  // the hints' texts are ready

  Tap(Platform::Vector3{0, 1.2f, 12});
  float pushed = 0;  // the body's speed along the shot after the kill
  // Keeps the peak speed over the frames after death, since the body slows down again and a single
  // reading could miss the push. The shot travels towards +z, hence the z component.
  for (int i = 0; i < 40; ++i) {
    Tick(1);
    if (!chest->IsAlive()) pushed = std::max(pushed, chest->Skin()->Body()->BodyRigidbody()->Velocity().z);
  }
  ASSERT_EQ(aimed.size(), 1u);
  EXPECT_EQ(aimed[0].GetCollider(), chest->Skin()->Body()->FullCollider());
  EXPECT_TRUE(chest->IsKilled());
  EXPECT_GT(pushed, 2.0f) << "the kill impulse reached the ragdoll";

  // The same enemy type at the same depth, but aimed at 1.84 instead of 1.2, so the head collider
  // takes the hit rather than the full one.
  Tap(Platform::Vector3{-2, 1.84f, 12});
  Tick(40);
  ASSERT_EQ(aimed.size(), 2u);
  EXPECT_EQ(aimed[1].GetCollider(), head->Skin()->Body()->HeadCollider());
  EXPECT_TRUE(head->IsKilled());
  EXPECT_EQ(headShots(), 1);

  Tick(90);  // the bodies lie on the floor
  // The same point as the first tap, now empty. The aim may land on anything behind it, but not on
  // the fallen body.
  Tap(Platform::Vector3{0, 1.2f, 12});
  Tick(40);
  ASSERT_EQ(aimed.size(), 3u);
  EXPECT_FALSE(belongsTo(aimed[2].GetCollider(), chest)) << "aimed at a body that no longer stands there";
  // Still two: the third shot raised no further down event.
  EXPECT_EQ(downs.size(), 2u);
}

TEST_F(ShootingRoundTest, ABarrelShotKillsTheEnemyBesideItAndSparesTheHostageBehindTheWall) {
  Platform::GameObject* barrel = engine->Instantiate(Platform::Template{"Prefabs/Chunk/Barrel"});
  barrel->GetTransform().SetPosition({0, 0, 10});
  Enemy* enemy = EnemyAt({1.5f, 0, 10});
  // Fills z from 12.35 to 12.65 and x from -3 to 3, between the barrel at z = 10 and the hostage
  // at z = 15; the enemy stands 1.5 to the side of the barrel with nothing between.
  Wall({0, 1, 12.5f}, {6, 4, 0.3f});
  Hostage* hostage = Spawn<Hostage>("Prefabs/Chunk/Hostage", {0, 0, 15});
  hostage->Activate();
  // The barrel and the hostage were both moved after being created, and neither goes through
  // EnemyAt, so their colliders need this sync.
  Platform::Physics::SyncTransforms();
  StartRound();
  // The bullet only reports the collision; RoundDriver::OnBulletCollision then sets off the blast.
  Tap(barrel->GetComponent<Explosive>()->GetCenter());
  Tick(60);
  EXPECT_TRUE(barrel->GetComponent<Explosive>()->HasExploded());
  EXPECT_FALSE(enemy->IsAlive());
  EXPECT_TRUE(hostage->IsAlive());
  EXPECT_EQ(Analytics::LogAnalytics::UsedTnt(), 1);
  EXPECT_EQ(Analytics::LogAnalytics::ShotsMissed(), 0) << "setting a barrel off is a hit";
}

TEST_F(ShootingRoundTest, AnEnemyShotKillsThePlayerAndTheDeathEndsInKillCameraFinished) {
  Enemy* enemy = EnemyAt({0, 0, 12});
  StartRound();
  // With a shield owned the shot would be deflected, as the next test shows, and the player would
  // live.
  Var::SetShieldBoosterCount(0);
  ASSERT_TRUE(enemy->Skin() && enemy->Skin()->Weapon());
  // Fired directly, so the test does not depend on when the enemy would choose to shoot.
  enemy->Skin()->Weapon()->Shoot();
  // The player-death camera slows the bullet's flight.
  for (int i = 0; i < 300 && !player->IsDead(); ++i) Tick(1);
  // The loop above stops at death or after 300 frames, so a shot that never lands fails here
  // instead of hanging.
  EXPECT_TRUE(player->IsDead());
  EXPECT_TRUE(finished.empty()) << "the death plays out first";
  Tick(600);
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0], GameOverReason::PlayerKilled);
}

TEST_F(ShootingRoundTest, AnOwnedShieldDeflectsTheEnemyShot) {
  Enemy* enemy = EnemyAt({0, 0, 12});
  StartRound();
  // HasShield follows the owned count, so this one booster is what the shot uses up: the count
  // goes from 1 to 0 when the shield activates.
  Var::SetShieldBoosterCount(1);
  ASSERT_TRUE(player->HasShield());
  enemy->Skin()->Weapon()->Shoot();
  Tick(2);
  EXPECT_TRUE(player->Shield()->Activated());
  EXPECT_EQ(Var::ShieldBoosterCount(), 0);
  // Leaves time for the shot to arrive, so a late death would be noticed.
  Tick(120);
  EXPECT_FALSE(player->IsDead());
  EXPECT_TRUE(finished.empty());
}

}  // namespace
