#include <gtest/gtest.h>

#include "WeaponsFixture.h"
#include "core/data/Var.h"
#include "core/settings/GlobalSettings.h"
#include "platform/physics/SphereCollider.h"
#include "shooting/player/ShieldBooster.h"

using namespace Game;

namespace {

class ShieldTest : public WeaponsTest::WeaponsFixture {
 protected:
  ShieldBooster* Bubble() {
    Platform::GameObject* go = Make("Shield");
    go->SetLayer(LayerIndex(Layers::Shield));
    auto* collider = go->AddComponent<Platform::SphereCollider>();
    collider->SetRadius(0.9f);
    auto* shield = go->AddComponent<ShieldBooster>();
    shield->Setup(collider, nullptr, 0.4f);
    return shield;
  }
};

TEST_F(ShieldTest, RaisingUsesOneShieldThroughTheBoosterManager) {
  struct Case {
    int owned;
    bool infinite;
    bool raised;
    int left;
    int lost;
  };
  for (const Case c : {Case{2, false, true, 1, 1}, Case{0, false, false, 0, 0}, Case{0, true, true, 0, 1}}) {
    SCOPED_TRACE(::testing::Message() << c.owned << " owned, infinite " << c.infinite);
    Analytics::LogAnalytics::ResetForTests();
    Var::SetShieldBoosterCount(c.owned);
    GlobalSettings::Switches.InfiniteShields = c.infinite;
    ShieldBooster* shield = Bubble();
    shield->TryActivate({0, 0, 10}, 0.25f);
    EXPECT_EQ(shield->Activated(), c.raised);
    EXPECT_EQ(Var::ShieldBoosterCount(), c.left);
    EXPECT_EQ(Analytics::LogAnalytics::LostShields(), c.lost);
    EXPECT_FLOAT_EQ(shield->Radius(), 0.9f);
    Platform::Destroy(&shield->GetGameObject());
    Tick();
  }
}

TEST_F(ShieldTest, EachShotAtTheRaisedBubbleKeepsItUpLonger) {
  Var::SetShieldBoosterCount(1);
  ShieldBooster* shield = Bubble();
  shield->TryActivate({0, 0, 10}, 0.5f);  // up for 0.4 + 0.55 s
  Tick(54);                               // 0.9 s
  EXPECT_TRUE(shield->Activated());
  shield->TryActivate({0, 0, 10}, 0.5f);  // another 0.55 s, no shield used
  EXPECT_EQ(Var::ShieldBoosterCount(), 0);
  Tick(30);
  EXPECT_TRUE(shield->Activated());
  Tick(10);
  EXPECT_FALSE(shield->Activated());
  EXPECT_FALSE(shield->GetGameObject().GetComponent<Platform::SphereCollider>()->IsEnabled())
      << "no shield left: the bubble stops catching bullets";
}

}  // namespace
