// The energy icon of a broken sphere: the energy is paid at the break, the
// landing only moves the shown count on, never past the real one.
#include "ui/hud/FlyingEnergy.h"

#include <gtest/gtest.h>

#include "core/data/Var.h"
#include "meta/currency/EnergyAgent.h"
#include "platform/engine/Engine.h"
#include "ui/ScreenFixture.h"
#include "ui/hud/LevelBar.h"

namespace UiTests {
namespace {

using Game::Meta::EnergyAgent;
using UI::Elements::FlyingEnergy;

class FlyingEnergyTest : public ContentScreenTest {
 protected:
  void SetUp() override {
    ContentScreenTest::SetUp();
    EnergyAgent::ResetForTests();
    EnergyAgent::SetRealEnergyCount(5, false);
    ASSERT_NE(ShowAs<UI::LevelBar>(Game::UIScreens::LevelBar), nullptr);
    Frame();
  }
  // A sphere breaks: paid silently, then its icon starts.
  FlyingEnergy* Break() {
    EnergyAgent::ChangeRealEnergyCount(1, Game::EnergyChangeSource::Sphere, "", true);
    Platform::GameObject* icon =
        engine->Instantiate(Platform::Template{FlyingEnergy::kTemplate}, &manager->GetGameObject().GetTransform());
    auto* flying = icon ? icon->GetComponent<FlyingEnergy>() : nullptr;
    if (flying) flying->Collect({0, 1, 5});
    return flying;
  }
};

TEST_F(FlyingEnergyTest, TheLandingShowsThePaidEnergyAndTheIconGoes) {
  FlyingEnergy* flying = Break();
  ASSERT_NE(flying, nullptr);
  Platform::Handle<FlyingEnergy> icon(flying);
  EXPECT_EQ(EnergyAgent::GetRealEnergyCount(), 6);
  Seconds(0.5f);
  EXPECT_EQ(EnergyAgent::VisualEnergyCount(), 5) << "still on its way";
  Seconds(0.6f);
  EXPECT_EQ(EnergyAgent::VisualEnergyCount(), 6);
  EXPECT_EQ(icon.GetAlive(), nullptr) << "destroyed on landing";
}

TEST_F(FlyingEnergyTest, ALandingNeverShowsMoreThanTheRealCount) {
  ASSERT_NE(Break(), nullptr);
  // The event ended while the icon flew: the energy is zeroed.
  EnergyAgent::SetRealEnergyCount(0, true);
  Seconds(1.2f);
  EXPECT_EQ(EnergyAgent::VisualEnergyCount(), 0);
}

}  // namespace
}  // namespace UiTests
