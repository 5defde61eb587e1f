// Killables as bullets, blasts and the chunk drive them: health, bars,
// deaths and their events, dead bodies, saved health, missing skins.
#include <gtest/gtest.h>

#include "ShootingFixture.h"
#include "core/data/Var.h"
#include "core/events/KillableEvents.h"
#include "core/utils/TransformExtension.h"
#include "platform/physics/Rigidbody.h"
#include "shooting/display/HealthBar.h"
#include "shooting/enemies/SimpleEnemy.h"
#include "shooting/killables/Hostage.h"
#include "skins/roles/BaseSkinAnimator.h"
#include "skins/catalogs/HeroicSkinConfig.h"
#include "skins/roles/BaseSkinBody.h"

using namespace ShootingTest;

namespace {

// Counts the head shots the killable reports to itself.
class ProbeEnemy final : public Game::Enemy {
 public:
  int headShots = 0;

 protected:
  void OnHeadShot(const Platform::Vector3& position) override {
    ++headShots;
    // Still runs the normal handling, so counting does not alter how the probe reacts to a head
    // shot.
    Enemy::OnHeadShot(position);
  }
};

class KillablesTest : public ShootingFixture {
 protected:
  ProbeEnemy* SpawnProbe(Game::HealthType type) {
    Platform::GameObject* go = Make("Probe", chunkObject);
    // Kept inactive until the health type is set, because the enemy reads it as it wakes. Adding
    // the component to an active object would wake it with the default type.
    go->SetActive(false);
    go->SetLayer(Game::LayerIndex(Game::Layers::Enemy));
    auto* probe = go->AddComponent<ProbeEnemy>();
    probe->SetHealthType(type);
    go->SetActive(true);
    probe->Activate();
    return probe;
  }
};

TEST_F(KillablesTest, HealthBarsAndDeathsFollowTheHits) {
  // Set before any Spawn, since an enemy takes its health when it is created.
  SetHealth({{Game::HealthType::Simple, 1}, {Game::HealthType::Armored, 4}});
  struct Case {
    const char* path;
    std::vector<int> hits;
    bool bar;
    // An empty bar still shows a tenth, and the rest follows the share of health left: 3 of 4
    // gives 0.1 + 0.9 * 0.75 = 0.775, and 2 of 4 gives 0.55.
    std::vector<float> fills;  // after each hit while alive
    bool killed;
  } cases[] = {
      {"Prefabs/Chunk/SimpleEnemy", {1}, false, {}, true},
      {"Prefabs/Chunk/ArmoredEnemy", {1, 1}, true, {0.1f + 0.9f * 0.75f, 0.1f + 0.9f * 0.5f}, false},
      {"Prefabs/Chunk/ArmoredEnemy", {3, 1}, true, {0.1f + 0.9f * 0.25f}, true},  // damage equal to health kills
      {"Prefabs/Chunk/ArmoredEnemy", {0}, true, {1.0f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.hits.size()));
    // Made anew for each case, so the count below belongs to one enemy only.
    DownEvents downs;
    Game::Enemy* enemy = Spawn(c.path);
    enemy->Activate();
    EXPECT_EQ(enemy->CurrentHealthBar() != nullptr, c.bar);
    for (size_t i = 0; i < c.hits.size(); ++i) {
      // CanKill is asked just before the last hit, so it judges by the health left at that point:
      // after a hit of 3 on 4 health, a damage of 1 is enough.
      if (i + 1 == c.hits.size()) {
        EXPECT_EQ(enemy->CanKill(c.hits[i]), c.killed);
      }
      Hit(*enemy, c.hits[i]);
      // A killing hit has no entry in fills, because by then the enemy has given its bar up.
      if (i < c.fills.size()) {
        ASSERT_TRUE(enemy->CurrentHealthBar());
        EXPECT_NEAR(enemy->CurrentHealthBar()->Fill(), c.fills[i], 1e-5f);
      }
    }
    EXPECT_EQ(enemy->IsKilled(), c.killed);
    EXPECT_EQ(downs.count, c.killed ? 1 : 0);
    if (c.killed) {
      EXPECT_EQ(enemy->CurrentHealthBar(), nullptr);
    }
  }
}

TEST_F(KillablesTest, FakeAndInvincibleHitsChangeNoHealth) {
  SetHealth({{Game::HealthType::Armored, 4}});
  Game::Enemy* enemy = Spawn("Prefabs/Chunk/ArmoredEnemy");
  enemy->Activate();
  Hit(*enemy, 3, /*fake=*/true);
  EXPECT_EQ(enemy->CurrentHealth(), 4);
  enemy->MakeInvincible();
  // Ten is more than the 4 health left, so without the invincibility this would kill.
  Hit(*enemy, 10);
  EXPECT_EQ(enemy->CurrentHealth(), 4);
  EXPECT_TRUE(enemy->IsAlive());
}

TEST_F(KillablesTest, DeadBodyKeepsTakingImpulsesButRaisesNothingAgain) {
  SetHealth({{Game::HealthType::Simple, 1}});
  DownEvents downs;
  Game::Enemy* enemy = Spawn();
  enemy->Activate();
  int killedCalls = 0;
  Game::HandlerOwner owner;
  enemy->Killed().Add(Game::Handler<>::Bind(owner, [&killedCalls] { ++killedCalls; }));
  Hit(*enemy, 1);
  ASSERT_TRUE(enemy->IsKilled());
  Platform::Rigidbody* torso = enemy->Skin()->Body()->BodyRigidbody();
  ASSERT_TRUE(torso);
  EXPECT_FALSE(torso->IsKinematic());  // the ragdoll took over
  Tick(1);
  // The ragdoll may already be moving from the killing hit, so the later check compares with this
  // speed and not with zero.
  const Platform::Vector3 before = torso->Velocity();
  enemy->Shoot(50, torso->GetTransform().Position(), {0, 0, 1}, 0, 20, enemy->Skin()->Body()->FullCollider(), 1, false,
               Game::PlayerBulletEffect::GetDefault(), false, Game::DamageCause::Shot);
  Tick(1);
  EXPECT_GT(torso->Velocity().z, before.z);
  // The second shot pushed the body but went through no second death: both the global event and
  // the enemy's own Killed stay at one.
  EXPECT_EQ(downs.count, 1);
  EXPECT_EQ(killedCalls, 1);
}

TEST_F(KillablesTest, NonMatureDeathKeepsTheAnimatorAndStillCountsTheKill) {
  SetHealth({{Game::HealthType::Simple, 1}});
  for (bool nonMature : {false, true}) {
    SCOPED_TRACE(nonMature);
    // Read from a global switch at death; it is put back to false after the loop for the other
    // tests.
    Game::GlobalSettings::Switches.NonMatureDeath = nonMature;
    DownEvents downs;
    Game::Enemy* enemy = Spawn();
    enemy->Activate();
    Hit(*enemy, 1);
    EXPECT_EQ(downs.count, 1);
    // With the switch off the animator stops and the body falls as a ragdoll. With it on the
    // animator keeps running and the body stays kinematic, while the down event is raised either
    // way.
    EXPECT_EQ(enemy->Skin()->SkinAnimator()->Animator()->IsEnabled(), nonMature);
    EXPECT_EQ(enemy->Skin()->Body()->BodyRigidbody()->IsKinematic(), nonMature);
  }
  Game::GlobalSettings::Switches.NonMatureDeath = false;
}

TEST_F(KillablesTest, HeadShotsCountOnceOnTheWoundingAndTheKillingHitOnly) {
  SetHealth({{Game::HealthType::Simple, 2}});
  ProbeEnemy* enemy = SpawnProbe(Game::HealthType::Simple);
  Platform::Collider* head = enemy->Skin()->Body()->HeadCollider();
  ASSERT_TRUE(head);
  // With 2 health the first hit wounds and the second kills, and both report a head shot. The
  // third meets a dead body and leaves the count at 2.
  Hit(*enemy, 1, false, head);
  EXPECT_EQ(enemy->headShots, 1);
  Hit(*enemy, 1, false, head);
  EXPECT_TRUE(enemy->IsKilled());
  EXPECT_EQ(enemy->headShots, 2);
  Hit(*enemy, 1, false, head);
  EXPECT_EQ(enemy->headShots, 2);
}

TEST_F(KillablesTest, EveryEndOfAnEnemyGivesItsBarBack) {
  SetHealth({{Game::HealthType::Armored, 4}});
  // Four bars made and back in the pool before the scenario.
  std::vector<Game::Enemy*> warm;
  for (int i = 0; i < 4; ++i) {
    warm.push_back(Spawn("Prefabs/Chunk/ArmoredEnemy"));
    warm.back()->Activate();
  }
  // Removing the enemies sends their bars back to the pool, so the scenario can run on these four
  // without making new ones.
  for (Game::Enemy* e : warm) e->Annihilate(false, Game::DamageCause::Other);
  const size_t freeBefore = FreeBars();
  // The checks below compare against this number, so they mean something only if exactly four bars
  // are free.
  ASSERT_EQ(freeBefore, 4u);
  Game::Enemy* killed = Spawn("Prefabs/Chunk/ArmoredEnemy");
  Game::Enemy* annihilated = Spawn("Prefabs/Chunk/ArmoredEnemy");
  Game::Enemy* filtered = Spawn("Prefabs/Chunk/ArmoredEnemy");
  Game::Enemy* twice = Spawn("Prefabs/Chunk/ArmoredEnemy");
  for (Game::Enemy* e : {killed, annihilated, filtered, twice}) e->Activate();
  // A repeated activation must keep the bar it has. Taking another would need a fifth, which the
  // total further down would reveal.
  twice->Activate();
  Hit(*killed, 4);
  Hit(*killed, 4);  // a dead body's hit touches no bar
  annihilated->Annihilate(true, Game::DamageCause::Other);
  // This end involves no hit and no death by damage, so it has to return the bar on its own path.
  filtered->DeactivateByDifficulty();
  Hit(*twice, 4);
  EXPECT_EQ(FreeBars(), freeBefore);
  std::vector<Game::HealthBar*> bars;
  engine->FindObjectsOfType(bars, true);
  // Looks at all bars in the engine and not just the free ones, so a bar that was made and then
  // lost would be found too.
  EXPECT_EQ(bars.size(), 4u);  // no enemy took a second one
  // A bar that kept its target would still point at a dead enemy when the next one takes it from
  // the pool.
  for (Game::HealthBar* bar : bars) EXPECT_EQ(bar->Target(), nullptr);
}

TEST_F(KillablesTest, RemovalRaisesDownEventsOnlyWithPointsAndHostagesAlwaysDie) {
  DownEvents downs;
  Game::Enemy* enemy = Spawn();
  enemy->Activate();
  int annihilated = 0;
  Game::HandlerOwner owner;
  enemy->Annihilated().Add(Game::Handler<>::Bind(owner, [&annihilated] { ++annihilated; }));
  // Removed without points: the enemy counts as killed and raises its own Annihilated, but the
  // level-wide down event stays silent.
  enemy->Annihilate(false, Game::DamageCause::Other);
  EXPECT_TRUE(enemy->IsKilled());
  EXPECT_EQ(downs.count, 0);
  EXPECT_EQ(annihilated, 1);
  Game::Enemy* scored = Spawn();
  scored->Activate();
  // With points the down event is raised, and it carries the cause given here.
  scored->Annihilate(true, Game::DamageCause::Cheat);
  EXPECT_EQ(downs.count, 1);
  EXPECT_EQ(downs.lastCause, static_cast<int>(Game::DamageCause::Cheat));

  struct HostageDowns : Game::HandlerOwner {
    void On(const Game::HostageDownEvent&) { ++count; }
    int count = 0;
  } hostageDowns;
  Game::GlobalEventDispatcher::Instance().AddListener<Game::HostageDownEvent>(hostageDowns, &HostageDowns::On);
  auto* hostage = Spawn<Game::Hostage>("Prefabs/Chunk/HostageGirl", {3, 0, 0});
  ASSERT_TRUE(hostage);
  EXPECT_EQ(hostage->GetHealthType(), Game::HealthType::HostageGirl);
  hostage->Activate();
  EXPECT_TRUE(hostage->HelpBanner()->ActiveSelf());
  // The same call without points that kept an enemy silent raises the hostage event all the same,
  // and it hides the help banner.
  hostage->Annihilate(false, Game::DamageCause::Other);
  EXPECT_EQ(hostageDowns.count, 1);
  EXPECT_FALSE(hostage->HelpBanner()->ActiveSelf());
  // A hostage's end is not counted as an enemy's: the single down event is still the one from the
  // scored enemy.
  EXPECT_EQ(downs.count, 1);
}

// A level counts its enemies down by this event: one enemy raises it once,
// whichever ends come together.
TEST_F(KillablesTest, AnEnemyIsDownOnceWhateverEndsIt) {
  SetHealth({{Game::HealthType::Simple, 1}});
  using End = void (*)(Game::IEnemy&);
  struct Case {
    const char* name;
    std::vector<End> ends;
  };
  // The ends take the IEnemy interface, so the same list runs on the ragdoll enemy and on the
  // simple one.
  const End shot = [](Game::IEnemy& e) { Hit(e, 1); };
  const End scored = [](Game::IEnemy& e) { e.Annihilate(true, Game::DamageCause::Squashed); };
  const End blast = [](Game::IEnemy& e) { e.Explode(Game::DamageCause::Explosion, 10, {0, 0, 1}, 5, 1); };
  const Case cases[] = {
      {"killed, then removed with points", {shot, scored}},
      {"removed with points twice", {scored, scored}},
      {"removed with points, then shot", {scored, shot}},
      {"a blast and a bullet in one frame", {blast, shot}},
  };
  for (const Case& c : cases) {
    for (bool ragdoll : {true, false}) {
      SCOPED_TRACE(::testing::Message() << c.name << (ragdoll ? ", ragdoll enemy" : ", simple enemy"));
      DownEvents downs;
      Game::IEnemy* enemy = nullptr;
      if (ragdoll) {
        enemy = Spawn();
      } else {
        Platform::GameObject* go = Make("Crowd", chunkObject);
        go->SetActive(false);
        auto* simple = go->AddComponent<Game::SimpleEnemy>();
        simple->SetHealthType(Game::HealthType::Simple);
        go->SetActive(true);
        enemy = simple;
      }
      enemy->Activate();
      // No tick runs between the ends, so the second one comes in the same frame, before any
      // cleanup that waits for the next.
      for (End end : c.ends) end(*enemy);
      EXPECT_TRUE(enemy->IsKilled());
      EXPECT_EQ(downs.count, 1);
    }
  }
}

TEST_F(KillablesTest, RestartRestoresSavedArmoredHealthByPathAndBossesSaveATenth) {
  SetHealth({{Game::HealthType::Armored, 300}});
  Platform::GameObject* floorGroup = Make("Floor2", chunkObject);
  // The path the saved list names is the one read when the enemy is created.
  Game::Enemy* probe = Spawn("Prefabs/Chunk/ArmoredEnemy", {0, 0, 0}, floorGroup);
  // Taken from a real enemy in the same place, because the saved entry must match the full path
  // exactly, the chunk and floor group included.
  const std::string path = Game::TransformExtension::GetFullPath(probe->GetTransform());
  engine->Destroy(&probe->GetGameObject());
  // Runs a frame so the probe is gone before another enemy is spawned at the same path.
  Frames(1);
  // The entry for another place comes first and holds 5, so a match that ignored the path or took
  // the first entry would not give 30.
  Game::Var::SetHealthList(std::vector<Game::PersistentHealth>{{"Elsewhere/ArmoredEnemy", 5}, {path, 30}});
  Game::Enemy* restored = Spawn("Prefabs/Chunk/ArmoredEnemy", {0, 0, 0}, floorGroup);
  EXPECT_EQ(restored->CurrentHealth(), 30);
  // The saved value replaces only the current health; the maximum still comes from the health
  // table.
  EXPECT_EQ(restored->MaxHealth(), 300);
  // The same prefab directly under the chunk has a different path, finds no entry and starts with
  // the full 300.
  Game::Enemy* fresh = Spawn("Prefabs/Chunk/ArmoredEnemy", {0, 0, 0}, chunkObject);
  EXPECT_EQ(fresh->CurrentHealth(), 300);
  Game::Var::SetHealthList(std::nullopt);

  struct Boss {
    int max;
    // A tenth of the maximum, but at least 1: 1200 gives 120, while 5 would give 0 in whole
    // numbers and is raised to 1.
    int saved;
  } bosses[] = {{1200, 120}, {5, 1}};
  for (const Boss& b : bosses) {
    SCOPED_TRACE(b.max);
    SetHealth({{Game::HealthType::Heroic, b.max}});
    // Zero means nothing is saved. Without this the second boss would start from the 120 left by
    // the first instead of its own maximum.
    Game::Var::SetLastBossHealth(0);
    Game::Enemy* boss = Spawn("Prefabs/Chunk/HeroicEnemy");
    boss->Activate();
    Hit(*boss, 2);
    // While the boss lives, the exact health is stored after a hit: 1198 for the first and 3 for
    // the second.
    EXPECT_EQ(Game::Var::LastBossHealth(), b.max - 2);
    // More than the health left, so the boss dies. What is stored then is the tenth, not zero or a
    // negative rest.
    Hit(*boss, b.max);
    EXPECT_EQ(Game::Var::LastBossHealth(), b.saved);
    // The next boss starts from the stored tenth and not from its maximum.
    Game::Enemy* revived = Spawn("Prefabs/Chunk/HeroicEnemy");
    EXPECT_EQ(revived->CurrentHealth(), b.saved);
  }
  Game::Var::SetLastBossHealth(0);
}

TEST_F(KillablesTest, AKillableWithoutSkinIsLoggedAndStaysRemoved) {
  LogLines log;
  Platform::GameObject* go = Make("Skinless", chunkObject);
  go->SetActive(false);
  auto* enemy = go->AddComponent<Game::Enemy>();
  // Out of the enumeration: the skin generator has no template for it.
  enemy->SetHealthType(static_cast<Game::HealthType>(99));
  go->SetActive(true);
  DownEvents downs;
  // Activation, a hit and a stun are all calls a level may make on it, and each has to cope with
  // the missing skin.
  enemy->Activate();
  Hit(*enemy, 1000);
  enemy->StunEnable(1);
  Tick(3);
  EXPECT_TRUE(enemy->IsKilled());
  EXPECT_FALSE(enemy->IsAlive());
  EXPECT_EQ(enemy->Skin(), nullptr);
  // It counts as killed from the start, so the heavy hit is no death and no down event is raised.
  EXPECT_EQ(downs.count, 0);
  EXPECT_NE(log.Errors().find("no skin for health type"), std::string::npos);
  // The message has to name the object's path as well, so that the broken enemy can be found in
  // its chunk.
  EXPECT_NE(log.Errors().find("Chunk/Skinless"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(KillablesTest, ABossSkinSetsItsMarkAndBarHeights) {
  // Not activated here: the heights are already in place once the boss has been created.
  Game::Enemy* boss = Spawn("Prefabs/Chunk/HeroicEnemy");
  auto config = engine->GetResources().Load<Game::Skins::HeroicSkinConfig>(Game::Skins::HeroicSkinConfig::kPath);
  ASSERT_TRUE(config);
  // Falls back to the heavy skin when none is set, so the expected heights come from the skin the
  // boss wears by default.
  const auto* info = config->TryGetSkinInfo(Game::GlobalSettings::TryGetHeroicSkin().value_or("heavy"));
  ASSERT_TRUE(info);
  EXPECT_FLOAT_EQ(boss->ExclamationPosY(), info->ExclamationPositionY);
  EXPECT_FLOAT_EQ(boss->HealthBarHeight(), info->HealthBarPositionY());
}

TEST_F(KillablesTest, TheWarningMarkStandsAboveTheHeadNotOverIt) {
  for (const char* path : {"Prefabs/Chunk/SimpleEnemy", "Prefabs/Chunk/HeroicEnemy"}) {
    SCOPED_TRACE(path);
    Game::Enemy* enemy = Spawn(path, {2, 0, 5});
    ASSERT_NE(enemy, nullptr);
    enemy->Activate();
    Tick(2);
    ASSERT_TRUE(enemy->HasSkin());
    Platform::Collider* head = enemy->SkinContainer()->Body()->HeadCollider();
    ASSERT_NE(head, nullptr);
    // The head's world box is the reference for the checks below: its top for the height, its
    // centre for the place.
    const Platform::Bounds headBounds = head->GetBounds();
    enemy->ShowExclamationMark();
    Platform::GameObject* mark = enemy->ExclamationMarkObject();
    ASSERT_NE(mark, nullptr);
    std::vector<Platform::MeshRenderer*> parts;
    mark->GetComponentsInChildren(parts);
    ASSERT_GE(parts.size(), 2u) << "a bar and a dot";
    for (Platform::MeshRenderer* part : parts) {
      const Platform::Vector3 centre = part->GetTransform().Position();
      const Platform::Vector3 half = part->GetTransform().LossyScale() * 0.5f;  // unit cubes
      // Compares the lower edge of each part with the top of the head, so a mark whose centre is
      // above but whose bottom cuts into the head fails.
      EXPECT_GT(centre.y - half.y, headBounds.Max().y) << part->GetGameObject().Name();
      EXPECT_LT(half.x, 0.2f) << "a thin mark, not a block";
      // The enemy stands at x 2 and z 5, so a mark left at the world origin would fail here.
      EXPECT_NEAR(centre.x, headBounds.center.x, 0.25f);
      EXPECT_NEAR(centre.z, headBounds.center.z, 0.25f);
    }
    // The upper limit: clearing the head is not enough if the mark floats too far away to be read
    // as this enemy's.
    EXPECT_LT(parts.front()->GetTransform().Position().y - headBounds.Max().y, 1.5f) << "still by the head";
  }
}

}  // namespace
