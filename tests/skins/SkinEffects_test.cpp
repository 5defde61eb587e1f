/*
 * Checks which blood, sounds, head removal and kill impulse the families of skin effects produce,
 * by hit zone, game mode and blood switch. A helper dresses an enemy, adds the family's effects
 * component and pairs it with that skin's body and renderer. Another fires a kill and compares the
 * active pooled effects and sounds with exact lists. Those lists cover the whole scene, so old
 * effects must run out before the next comparison.
 */
#include <gtest/gtest.h>

#include "SkinsFixture.h"
#include "skins/effects/SkinEffects.h"
#include "skins/renderers/EnemyPartsSkinMeshRenderer.h"
#include "skins/roles/BaseSkinBody.h"

using namespace Game;
using namespace Game::Skins;

namespace {

class EffectsTest : public SkinsTest::SkinsFixture {
 protected:
  // A terrorist wearing `T` as its effects, partnered as the template pairs them.
  template <typename T>
  T* Family(SkinContainer*& skin) {
    skin = Dress({"Skins/Enemies/Terrorist"});
    auto* effects = skin->GetGameObject().AddComponent<T>();
    // The component joins a skin that is already dressed, so its partners are handed over here by
    // hand.
    effects->Init(*skin->Body(), *skin->MeshRenderer());
    return effects;
  }
  template <typename T>
  void Check(const char* family, bool head, bool cover, std::vector<std::string> effects, const char* kill,
             bool impulse) {
    // The mode is set before the skin is made and hit, because the effect names depend on it: a
    // zombie body shot gives "ZombieDamage" around the tower and "ZombieDamageCover" in cover.
    RestartLevel(cover ? GameMode::Cover : GameMode::AroundTower);
    SkinContainer* skin = nullptr;
    T* fx = Family<T>(skin);
    std::string what = std::string(family) + (head ? " head" : " body") + (cover ? " cover" : "");
    fx->KillEffect(PlayerBulletEffect::GetDefault(), {0, 1.6f, 0}, {0, 0, 1}, head);
    fx->KillSound();
    EXPECT_EQ(ActiveEffects(), effects) << what;
    EXPECT_EQ(PlayingSounds(), std::vector<std::string>{kill}) << what;
    EXPECT_EQ(fx->IsNeedKillImpulse(head), impulse) << what;
    auto* parts = static_cast<EnemyPartsSkinMeshRenderer*>(skin->MeshRenderer());
    // Only the base effects leave the head on after a head shot, so the expectation is chosen from
    // the type T as well as from the hit.
    const bool removesHead = head && !std::is_same_v<T, BaseSkinEffects>;
    EXPECT_EQ(parts->Head()->ActiveSelf(), !removesHead) << what << ": a family head shot hides the head";
    EXPECT_EQ(skin->Body()->HeadCollider()->IsEnabled(), !removesHead) << what;
    // Without the removal and the wait, this case's effects and sounds would turn up in the lists
    // of the next one.
    Platform::Destroy(&skin->GetGameObject());
    Tick(200);  // pooled effects and sounds end
  }
};

// In these rows a family head shot gives two effects and no impulse, and a family body shot gives
// one effect with an impulse. The base family gives one effect and an impulse for either hit.
TEST_F(EffectsTest, FamiliesByHitAndScene) {
  Check<RobotSkinEffects>("robot", true, false, {"RobotHeadFountain", "RobotHeadShot"}, "RobotDeath", false);
  Check<RobotSkinEffects>("robot", false, false, {"RobotDamage"}, "RobotDeath", true);
  Check<AlienSkinEffects>("alien", true, true, {"AlienHeadFountain", "AlienHeadShot"}, "AlienDeath", false);
  Check<ZombieSkinEffects>("zombie", false, false, {"ZombieDamage"}, "ZombieDeath", true);
  Check<ZombieSkinEffects>("zombie", false, true, {"ZombieDamageCover"}, "ZombieDeath", true);
  Check<BaseSkinEffects>("base", false, false, {"EnemyBlood"}, "EnemyDeath", true);
  Check<BaseSkinEffects>("base", true, true, {"EnemyBloodCover"}, "EnemyDeath", true);
}

TEST_F(EffectsTest, CustomBloodAndCockroachAndBloodOff) {
  SkinContainer* skin = nullptr;
  auto* base = Family<BaseSkinEffects>(skin);
  // Custom blood names its own pool item, which replaces the "EnemyBlood" that the base family
  // would spawn.
  PlayerBulletEffect custom;
  custom.IsCustomBlood = true;
  custom.DamageBloodEffect = PoolItemType::AlienDamage;
  base->DamageEffect(custom, {0, 1, 0}, {0, 0, 0});  // a zero direction is no rotation, not NaN
  EXPECT_EQ(ActiveEffects(), std::vector<std::string>{"AlienDamage"});

  auto* roach = Family<CockroachSkinEffects>(skin);
  skin->GetTransform().SetPosition({5, 0, 0});
  roach->DamageEffect(custom, {9, 9, 9}, {1, 0, 0});
  roach->DamageSound();
  EXPECT_EQ(PlayingSounds(), std::vector<std::string>{"CockroachDeath"});
  EXPECT_FALSE(roach->IsNeedKillImpulse(false));
  // The position matters here, so the effect is searched for among the root objects by name;
  // inactive copies are passed over.
  bool found = false;
  for (Platform::GameObject* r : engine->Roots())
    if (r->Name() == "CockroachDamage(Clone)" && r->ActiveSelf()) {
      found = true;
      EXPECT_EQ(r->GetTransform().Position(), Platform::Vector3(5, 0, 0)) << "at the cockroach, not the hit";
    }
  EXPECT_TRUE(found);

  // Earlier blood has to end first, or the check for an empty list would see it.
  Tick(200);
  GlobalSettings::Switches.BloodEnabled = false;
  auto* robot = Family<RobotSkinEffects>(skin);
  robot->KillEffect(PlayerBulletEffect::GetDefault(), {0, 1.6f, 0}, {0, 0, 1}, true);
  robot->DamageEffect(PlayerBulletEffect::GetDefault(), {0, 1.6f, 0}, {0, 0, 1});
  EXPECT_TRUE(ActiveEffects().empty()) << "blood off spawns nothing";
  EXPECT_TRUE(skin->Body()->HeadCollider()->IsEnabled()) << "and keeps the head";
}

TEST_F(EffectsTest, ThePlayersDeathPushesTheHeadAndBleedsOnlyWithBloodOn) {
  for (bool blood : {true, false}) {
    GlobalSettings::Switches.BloodEnabled = blood;
    Platform::GameObject* level = Make("Level");
    Platform::GameObject* owner = Make("Player", level);
    SkinContainer* player = Dress({"Skins/Player/Player"}, owner);
    ASSERT_TRUE(player);
    // With the ragdoll on and the animator off, the head's rigidbody is free to take the push that
    // is measured below.
    player->Ragdoll()->Enable(true);
    player->SkinAnimator()->Enable(false);
    Tick(1);
    player->Effects()->KillEffect(Platform::Vector3(0, 0, 1));
    Tick(1);
    EXPECT_GT(player->Body()->HeadRigidbody()->Velocity().z, 0.5f) << "pushed along the shot, blood " << blood;
    // Both passes build their own level, so the count starts from zero and blood from the first
    // pass cannot reach the second.
    size_t copies = 0;
    // The parent of the effects' parent: the player's own parent.
    for (Platform::Transform* child : level->GetTransform().Children())
      copies += child->GetGameObject().Name() == "PlayerHeadBlood(Clone)";
    EXPECT_EQ(copies, blood ? 1u : 0u) << "a new copy beside the skin, only with blood";
  }
  // The switch is global and the last pass leaves it off, so it is put back for later tests.
  GlobalSettings::Switches.BloodEnabled = true;
}

}  // namespace
