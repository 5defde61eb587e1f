// Health bars and floating damage numbers as pooled widgets.
#include <gtest/gtest.h>

#include "ShootingFixture.h"
#include "core/pool/PoolManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"
#include "shooting/display/HealthBar.h"
#include "shooting/display/HitValueObject.h"

using namespace ShootingTest;

namespace {

class DisplayTest : public ShootingFixture {};

TEST_F(DisplayTest, BarFillKeepsItsLeastValueAndStaysInRange) {
  Game::HealthBar* bar = Game::HealthBar::Take();
  ASSERT_TRUE(bar);
  bar->Init(chunkObject->GetTransform(), 2.3f, 1);
  const struct {
    float progress, fill;
  } cases[] = {{0, 0.1f}, {1, 1}, {0.5f, 0.55f}, {-3, 0.1f}, {7, 1}, {std::numeric_limits<float>::quiet_NaN(), 0.1f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.progress);
    bar->SetValue(c.progress);
    EXPECT_NEAR(bar->Fill(), c.fill, 1e-6f);
  }
  bar->Hide();
  bar->Hide();  // a second return is no second free entry
  EXPECT_EQ(FreeBars(), 1u);
}

TEST_F(DisplayTest, DamageNumbersFlyOnInRealTimeAndReturnAtTheEndOfTheirLife) {
  Game::HitValueObject* number = Game::HitValueObject::Show(40, {0, 2, 0}, 2);
  ASSERT_TRUE(number);
  auto* text = number->GetGameObject()->GetComponent<Platform::Text>();
  EXPECT_EQ(text->GetText(), "40");
  EXPECT_FLOAT_EQ(number->GetTransform().LocalScale().x, 2);
  EXPECT_GE(number->LifeTime(), 0.6f);
  EXPECT_LE(number->LifeTime(), 0.9f);
  Platform::Time::SetTimeScale(0.1f);
  Tick(20);
  EXPECT_GT(number->FlyingPoint().y, 2);  // thrown upwards
  EXPECT_LT(text->color.a, 1);            // fading
  Tick(40);  // a second of real time: its life is over, whatever the time scale
  Platform::Time::SetTimeScale(1);
  EXPECT_FALSE(number->GetGameObject()->ActiveSelf());
  EXPECT_FLOAT_EQ(number->GetTransform().LocalScale().x, 1);
  EXPECT_EQ(Game::PoolManager::Instance()->FreeCount(Game::PoolItemType::EnemyHitValue), 1u);
}

TEST_F(DisplayTest, EachSideMadeLessLikelyToRepeat) {
  Game::HitValueObject::SetSideThreshold(0.5f);
  float threshold = 0.5f;
  for (int i = 0; i < 8; ++i) {
    Game::HitValueObject* number = Game::HitValueObject::Show(1, {0, 0, 0}, 1);
    const bool left = number->Velocity().x < 0;
    // Right keeps the side and halves the threshold; left flips and doubles it.
    threshold = left ? threshold * 2 : threshold / 2;
    EXPECT_FLOAT_EQ(Game::HitValueObject::SideThreshold(), threshold);
    number->ReturnToPool();
  }
}

}  // namespace
