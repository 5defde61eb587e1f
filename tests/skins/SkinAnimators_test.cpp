/*
 * Dresses characters in skins and checks what their SkinAnimator passes to the Animator: blend
 * values for an enemy's poses and a trigger for the player's gun pose. Each test runs its table
 * through a single skin, so Animator state carries over from row to row. Blend values are
 * overwritten by the next call, but triggers stay set and have to be cleared.
 */
#include <gtest/gtest.h>

#include "SkinsFixture.h"
#include "skins/animators/SkinAnimators.h"

using namespace Game;
using namespace Game::Skins;
using Configs::WeaponCustomizationConfig;

namespace {

class AnimatorsTest : public SkinsTest::SkinsFixture {};

TEST_F(AnimatorsTest, SetBlendsSpreadsThePosesOverZeroToOne) {
  SkinContainer* skin = Dress({"Skins/Enemies/Terrorist"});
  ASSERT_TRUE(skin);
  Platform::Animator* a = skin->SkinAnimator()->Animator();
  struct Case {
    EnemyIdleState idle;
    EnemyAimShootState aim;
    EnemyIdleState after;
    float i, s, f;
  };
  // A pose becomes its place divided by the last place: Sit gives 2/11 and StayAutomate 3/8, while
  // Shotgun, the last in both, gives 1. Adding a pose therefore shifts the values of the others.
  const Case cases[] = {
      {EnemyIdleState::Stay, EnemyAimShootState::Stay, EnemyIdleState::Stay, 0, 0, 0},
      {EnemyIdleState::Shotgun, EnemyAimShootState::Shotgun, EnemyIdleState::Shotgun, 1, 1, 1},
      {EnemyIdleState::Sit, EnemyAimShootState::StayAutomate, EnemyIdleState::Stay2, 2.0f / 11, 3.0f / 8, 1.0f / 11},
  };
  for (const Case& c : cases) {
    skin->SkinAnimator()->SetBlends(c.idle, c.aim, c.after);
    EXPECT_FLOAT_EQ(a->GetFloat("IdleBlend"), c.i);
    EXPECT_FLOAT_EQ(a->GetFloat("AimShootBlend"), c.s);
    EXPECT_FLOAT_EQ(a->GetFloat("AfterShootBlend"), c.f);
  }
}

TEST_F(AnimatorsTest, GunPosesByHandleAndShow) {
  SkinContainer* player = Dress({"Skins/Player/Player"});
  ASSERT_TRUE(player);
  Platform::Animator* a = player->SkinAnimator()->Animator();
  using H = WeaponCustomizationConfig::GunHandleType;
  struct Case {
    H handle;
    bool doubleHanded, show;
    const char* trigger;
  };
  // Rifle and Rocket share "Show2" but aim differently. Double-handed wins over the handle type: a
  // Minigun then gives "Show3", not "Stay_minigun".
  const Case cases[] = {
      {H::Pistol, false, true, "Show1"},   {H::Rifle, false, true, "Show2"},  {H::Rocket, false, true, "Show2"},
      {H::Minigun, false, true, "Stay_minigun"}, {H::Pistol, false, false, "Aim1"}, {H::Rifle, false, false, "Aim2"},
      {H::Rocket, false, false, "Aim4"},   {H::Minigun, false, false, "Aim_minigun"},
      {H::Minigun, true, true, "Show3"},   {H::Pistol, true, false, "Aim3"},
  };
  for (const Case& c : cases) {
    // Without the reset, the Rocket row could pass on the "Show2" left by the Rifle row.
    for (std::string_view p : SkinTemplates::Controllers()[4].Parameters) a->ResetTrigger(p);
    WeaponCustomizationConfig::SkinInfo weapon;
    weapon.HandleType = c.handle;
    weapon.DoubleHanded = c.doubleHanded;
    player->SkinAnimator()->UpdateGunPose(weapon, c.show);
    EXPECT_TRUE(a->IsTriggerSet(Platform::Animator::StringToHash(c.trigger))) << c.trigger;
  }
}

}  // namespace
