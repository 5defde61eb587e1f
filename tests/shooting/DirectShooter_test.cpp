/*
 * Runs whole shots: a gun is made under the player, handed to a new shooter by an event and fired
 * at a point, and then frames pass until its bullets are done. The tests learn of bullets through
 * BulletInitEvent, whose listener appends them to a list to be counted and measured. The shooter
 * has to exist before the weapons event goes out, and its fire-rate wait has to pass before a shot
 * is accepted. A frame is 1/60 s, so frame counts are chosen against the delays in the weapon
 * numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "WeaponsFixture.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/scene/SceneLinks.h"
#include "platform/support/ServiceTestSupport.h"
#include "shooting/projectiles/BulletController.h"
#include "shooting/projectiles/BulletControllerLaser.h"
#include "shooting/projectiles/BulletEvents.h"
#include "shooting/weapons/DirectShooter.h"
#include "shooting/weapons/ShotEvents.h"
#include "shooting/weapons/WeaponData.h"
#include "shooting/weapons/WeaponHolder.h"

using namespace Game;
using WeaponsTest::FakeKillable;

namespace {

// The angle has no sign, so a caller that cares about the side must check a component too.
// Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN, hence
// the clamp. A zero vector has no direction and must not be passed.
float DegreesBetween(const Platform::Vector3& a, const Platform::Vector3& b) {
  const float c = glm::dot(glm::normalize(a), glm::normalize(b));
  return glm::degrees(std::acos(std::clamp(c, -1.0f, 1.0f)));
}

class ShooterTest : public WeaponsTest::WeaponsFixture {
 protected:
  void SetUp() override {
    WeaponsFixture::SetUp();
    player = Make("Player");
    player->AddComponent<WeaponHolder>();
    Tick();  // the holder registers with the scene links
    config = std::make_shared<Configs::ShootModeConfig>();
    config->ShootDelay = 0.05f;
    config->ShootPointOffset = 0;
    // Bullets are pooled, so an object that flies twice is listed twice: the size counts launches,
    // not objects.
    GlobalEventDispatcher::Instance().AddListener<BulletInitEvent>(
        Handler<const BulletInitEvent&>::Bind(*player, [this](const BulletInitEvent& e) { fired.push_back(&e.Bullet); }));
  }
  void TearDown() override {
    // Reset here because a fixture member would otherwise outlive the base TearDown.
    shooter.reset();
    WeaponsFixture::TearDown();
  }
  // A gun held by the player, at the origin, aiming along +x.
  WeaponData* Gun(WeaponData::Stats stats) {
    Platform::GameObject* go = Make("Gun", player);
    auto* w = go->AddComponent<WeaponData>();
    w->SetStats(stats);
    return w;
  }
  static WeaponData::Stats Pistol() {
    WeaponData::Stats s;
    s.bulletPrefab = PoolItemType::PlayerPistolBullet;
    s.bulletSpeed = 60;
    s.shootRate = 0.1f;
    s.damage = 100;
    return s;
  }
  // A shooter holding these guns, after the fire-rate wait of its creation.
  void Hold(std::vector<WeaponData*> guns) {
    // Built before the event is sent, since the event is how the shooter learns its guns. The 30
    // frames are 0.5 s, enough for the pistol's 0.1 s rate; a slower gun needs further ticks from
    // its test.
    shooter = std::make_unique<DirectShooter>(config, GameMode::AroundTower);
    std::vector<Platform::Handle<Platform::GameObject>> objects;
    for (auto* g : guns) objects.emplace_back(&g->GetGameObject());
    GlobalEventDispatcher::Instance().Dispatch(WeaponsUpdatedEvent(objects));
    Tick(30);
  }
  void ShootAt(const Platform::Vector3& p) {
    Platform::RaycastHit hit;
    hit.point = p;
    shooter->Shoot(hit, hit);
  }
  // Shoot, then let the shot's timeline and its bullets play out.
  void ShotAndWait(const Platform::Vector3& p, int frames = 12) {
    ShootAt(p);
    // Twelve frames are 0.2 s, past the 0.05 s shoot delay of a single round. Bursts add their
    // gaps, so slow ones need a larger count.
    for (int i = 0; i < frames; ++i) {
      Tick();
      shooter->Update();
    }
  }
  Platform::GameObject* player = nullptr;
  std::shared_ptr<Configs::ShootModeConfig> config;
  std::unique_ptr<DirectShooter> shooter;
  std::vector<BulletController*> fired;
};

TEST_F(ShooterTest, FirstBulletFliesStraightEveryNthShot) {
  struct Case {
    int rate;
    std::vector<bool> straight;  // shots 1, 2, 3, ...
  };
  // At a rate of 3, shots 3 and 6 ignore the dispersion and the others scatter; at 1 each shot is
  // straight. Six shots show that the count starts over after a straight one.
  const Case cases[] = {{1, {true, true, true}}, {3, {false, false, true, false, false, true}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    auto stats = Pistol();
    stats.dispersion = 0.2f;
    stats.firstShotInTapDirectionRate = c.rate;
    Hold({Gun(stats)});
    fired.clear();
    for (size_t i = 0; i < c.straight.size(); ++i) {
      ShotAndWait({10, 0, 0});
      ASSERT_EQ(fired.size(), i + 1);
      const float off = DegreesBetween(fired[i]->CurrVelocity(), {1, 0, 0});
      if (c.straight[i]) EXPECT_LT(off, 1e-3f) << "shot " << i + 1;
      else EXPECT_GT(off, 1e-3f) << "shot " << i + 1;
    }
    shooter.reset();
    for (auto* w : player->GetTransform().Children()) Platform::Destroy(&w->GetGameObject());
    Tick();
  }
}

TEST_F(ShooterTest, BurstRoundsClimbByTheRecoilAngle) {
  auto stats = Pistol();
  stats.burstCount = 3;
  stats.burstRate = 0.05f;
  stats.burstRecoilAdditionalAngle = 2;
  stats.dispersion = 0;
  Hold({Gun(stats)});
  ShotAndWait({10, 0, 0}, 20);
  ASSERT_EQ(fired.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    // Rounds leave at 0, 2 and 4 degrees from the aim. The angle alone can't tell a climb from a
    // drop, so y is checked as well.
    EXPECT_NEAR(DegreesBetween(fired[static_cast<size_t>(k)]->CurrVelocity(), {1, 0, 0}), 2.0f * k, 1e-2f);
    EXPECT_GE(fired[static_cast<size_t>(k)]->CurrVelocity().y, 0.0f) << "upward";
  }
}

// Sets the shooter up by hand, because Hold would wait out the rate. The 0.3 s rate is 18 frames:
// the first call comes at frame 0 and is refused, the second after 12 + 20 = 32 frames and goes,
// the third only 12 frames later and is refused.
TEST_F(ShooterTest, TheFireRateWaitsFromCreationAndBetweenShots) {
  auto stats = Pistol();
  stats.shootRate = 0.3f;
  Gun(stats);
  shooter = std::make_unique<DirectShooter>(config, GameMode::AroundTower);
  GlobalEventDispatcher::Instance().Dispatch(
      WeaponsUpdatedEvent({&player->GetTransform().GetChild(0)->GetGameObject()}));
  ShotAndWait({10, 0, 0});
  EXPECT_EQ(shooter->ShotsMade(), 0) << "too soon after creation";
  Tick(20);
  ShotAndWait({10, 0, 0});
  EXPECT_EQ(shooter->ShotsMade(), 1);
  ShotAndWait({10, 0, 0});
  EXPECT_EQ(shooter->ShotsMade(), 1) << "within the rate";
}

TEST_F(ShooterTest, TutorialsSuppressOrForceTheVeryNextShot) {
  auto stats = Pistol();
  stats.shootRate = 1;
  Hold({Gun(stats)});
  Tick(60);
  GlobalEventDispatcher::Instance().Dispatch(SuppressNextShot());
  ShotAndWait({10, 0, 0});
  EXPECT_TRUE(fired.empty());
  // Comes 0.2 s after the vetoed call: had that one restarted the 1 s clock, this shot would be
  // refused too.
  ShotAndWait({10, 0, 0});
  ASSERT_EQ(fired.size(), 1u) << "the veto left the rate clock alone";
  // Within the rate, a forced shot still goes, at the tutorial's point.
  GlobalEventDispatcher::Instance().Dispatch(ForceNextShot({0, 10, 0}));
  ShotAndWait({10, 0, 0});
  ASSERT_EQ(fired.size(), 2u);
  EXPECT_LT(DegreesBetween(fired[1]->CurrVelocity(), {0, 1, 0}), 1e-3f);
}

// The first tap launches a beam, and while it lives a further tap only turns it, so no second
// BulletInitEvent comes. EndShoot kills the beam and empties the shooter's list, so the next tap
// has nothing to steer and launches again.
TEST_F(ShooterTest, BeamsFollowTheTapsUntilTheFingerLifts) {
  auto stats = Pistol();
  stats.bulletPrefab = PoolItemType::PlayerLaserBullet;
  stats.isContinuousShooting = true;
  Hold({Gun(stats)});
  ShotAndWait({10, 0, 0});
  ASSERT_EQ(fired.size(), 1u);
  auto* beam = dynamic_cast<BulletControllerLaser*>(fired[0]);
  ASSERT_TRUE(beam);
  EXPECT_EQ(shooter->LiveBeams(), 1u);
  Tick(30);
  ShotAndWait({0, 10, 0}, 2);
  EXPECT_EQ(fired.size(), 1u) << "steered, not fired again";
  EXPECT_GT(beam->Direction().y, 0.4f) << "turned halfway toward the new aim";
  shooter->EndShoot();
  EXPECT_TRUE(beam->IsDead());
  EXPECT_EQ(shooter->LiveBeams(), 0u);
  Tick(30);
  ShotAndWait({10, 0, 0});
  EXPECT_EQ(fired.size(), 2u);
}

// Three rounds 0.02 s apart are out by about 0.09 s, within the ten frames. The shooter must keep
// each beam, not just the last, or EndShoot would leave the earlier ones alive.
TEST_F(ShooterTest, BurstBeamsAreAllKeptAndStopped) {
  auto stats = Pistol();
  stats.bulletPrefab = PoolItemType::PlayerLaserBullet;
  stats.burstCount = 3;
  stats.burstRate = 0.02f;
  Hold({Gun(stats)});
  ShotAndWait({10, 0, 0}, 10);
  ASSERT_EQ(fired.size(), 3u);
  EXPECT_EQ(shooter->LiveBeams(), 3u);
  shooter->EndShoot();
  for (auto* b : fired) EXPECT_TRUE(b->IsDead());
}

// Misses are counted by shot, not by bullet: one kill among three bullets clears the whole volley,
// while a shot with no bullets at all still counts as one miss.
TEST_F(ShooterTest, AShotWhoseBulletsAllMissIsReportedOnce) {
  struct Case {
    const char* name;
    int burstCount;
    bool enemy;
    int missed;
  };
  const Case cases[] = {
      {"into the sky", 1, false, 1},
      {"a kill", 1, true, 0},
      {"a volley of three, one kill", 3, true, 0},
      {"a volley of nothing", 0, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Analytics::LogAnalytics::ResetForTests();
    auto stats = Pistol();
    stats.burstCount = c.burstCount;
    // A character's centre lies 0.9 above its position, which puts this one at height 0, on the
    // line of fire.
    FakeKillable* k = c.enemy ? Character({5, -0.9f, 0}) : nullptr;
    Hold({Gun(stats)});
    ShotAndWait({10, 0, 0}, 80);  // every bullet's life has run out
    EXPECT_EQ(Analytics::LogAnalytics::ShotsMissed(), c.missed);
    EXPECT_EQ(shooter->PendingBursts(), 0u) << "reported shots are dropped";
    shooter.reset();
    for (auto* w : player->GetTransform().Children()) Platform::Destroy(&w->GetGameObject());
    if (k) Platform::Destroy(&k->GetGameObject());
    Tick();
  }
}

// A bullet that ends at a near pillar goes back to the pool and flies again
// (the pool hands out the last object returned) while its shot's far bullet
// still flies: the near bullet's miss is kept from the frame it ended.
TEST_F(ShooterTest, AMissIsKeptWhenThePoolFliesTheNearBulletAgain) {
  struct Case {
    const char* name;
    std::vector<float> gunHeights;  // one gun per entry, the first is the main one
    int burstCount;
    float burstRate;
    int shots;
    int missed;
  };
  const Case cases[] = {
      // Each round's bullet ends at the pillar and is the next round's.
      {"a burst on one pooled object", {0}, 3, 0.3f, 1, 1},
      // The upper gun's bullet passes over the pillar and flies its second;
      // the lower one's object flies again for the next shot meanwhile.
      {"a double-handed volley shot twice", {0, 1}, 1, 0, 2, 2},
  };
  // Stands across the line from the gun at height 0, whose bullet arrives in about 0.03 s at speed
  // 60. A straight line from height 1 to the aim at x = 20 is still at 0.9 when it passes x = 2.
  Wall({2, 0, 0}, {0.2f, 0.4f, 0.4f});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Analytics::LogAnalytics::ResetForTests();
    auto stats = Pistol();
    stats.burstCount = c.burstCount;
    stats.burstRate = c.burstRate;
    std::vector<WeaponData*> guns;
    for (float y : c.gunHeights) {
      guns.push_back(Gun(stats));
      guns.back()->GetTransform().SetLocalPosition({0, y, 0});
    }
    Hold(guns);
    fired.clear();
    for (int shot = 0; shot < c.shots; ++shot) ShotAndWait({20, 0, 0}, 21);  // 0.35 s: the near bullet is back
    for (int i = 0; i < 80; ++i) {
      Tick();
      shooter->Update();
    }
    ASSERT_EQ(fired.size(), static_cast<size_t>(c.shots * c.burstCount * static_cast<int>(guns.size())));
    // Guards the setup: with a fresh object for each launch, the miss count could be right without
    // the reuse being tested.
    EXPECT_GT(std::count(fired.begin(), fired.end(), fired[0]), 1) << "the near bullet's object flew again";
    EXPECT_EQ(Analytics::LogAnalytics::ShotsMissed(), c.missed);
    EXPECT_EQ(shooter->PendingBursts(), 0u);
    shooter.reset();
    for (auto* w : player->GetTransform().Children()) Platform::Destroy(&w->GetGameObject());
    Tick();
  }
}

TEST_F(ShooterTest, BadWeaponNumbersAreRaisedOrRefusedWithALogLine) {
  TestSupport::LogCapture log;
  auto stats = Pistol();
  stats.firstShotInTapDirectionRate = 0;
  stats.normalDistributionN = 0;
  stats.isNormalDistribution = true;
  stats.dispersion = 0.1f;
  WeaponData* gun = Gun(stats);
  EXPECT_EQ(gun->FirstShotInTapDirectionRate(), 1);
  EXPECT_EQ(gun->NormalDistributionN(), 1);
  // One line for each raised number, counted before the second SetStats, whose stats still carry
  // both zeros.
  EXPECT_EQ(log.Count("raised to 1"), 2);
  Hold({gun});
  ShotAndWait({10, 0, 0});
  EXPECT_EQ(fired.size(), 1u);

  // Speed is not raised like the others: the shot is refused. The 30 frames let the rate pass
  // first, so the rate can't be what stops it.
  stats.bulletSpeed = 0;
  gun->SetStats(stats);
  Tick(30);
  ShotAndWait({10, 0, 0});
  EXPECT_EQ(fired.size(), 1u) << "no shot at speed 0";
  EXPECT_EQ(log.Count("bullet speed 0"), 1);
}

TEST_F(ShooterTest, NoWeaponNoShot) {
  TestSupport::LogCapture log;
  Hold({});
  ShotAndWait({10, 0, 0});
  EXPECT_TRUE(fired.empty());
  EXPECT_EQ(log.Count("shot dropped"), 1);
}

// The first round leaves after the 0.05 s delay and the second is due at 0.15 s. Five frames are
// 0.083 s, so the gun goes between the two, and the 30 frames after it cover the times of both
// remaining rounds.
TEST_F(ShooterTest, AWeaponSwapMidBurstLeavesTheShotSafe) {
  auto stats = Pistol();
  stats.burstCount = 3;
  stats.burstRate = 0.1f;
  WeaponData* gun = Gun(stats);
  Hold({gun});
  ShootAt({10, 0, 0});
  Tick(5);  // the first round is out
  Platform::Destroy(&gun->GetGameObject());
  Tick(30);
  EXPECT_EQ(fired.size(), 1u);
}

}  // namespace
