// Whether the starter pack and the gun offer are on offer.
#include <gtest/gtest.h>

#include "core/data/Var.h"
#include "meta/offers/GunOfferService.h"
#include "meta/offers/StarterPackService.h"
#include "platform/engine/Clock.h"
#include "support/EngineFixture.h"

namespace {

using Game::LastChanceState;
using Game::Var;
using Game::Offers::GunOfferService;
using Game::Offers::StarterPackService;

class OffersTest : public TestSupport::EngineTest {};

TEST_F(OffersTest, TheStarterPackIsActiveOnceActivatedUntilRefusedOrBought) {
  EXPECT_FALSE(StarterPackService::IsStarterPackActive()) << "never activated";
  Var::SetStarterPackInitTimestamp(1000);
  EXPECT_TRUE(StarterPackService::IsStarterPackActive());
  Var::SetStarterPackLastChanceState(LastChanceState::Showed);
  EXPECT_TRUE(StarterPackService::IsStarterPackActive()) << "the last chance still offers it";
  Var::SetStarterPackLastChanceState(LastChanceState::Refused);
  EXPECT_FALSE(StarterPackService::IsStarterPackActive());
  Var::SetStarterPackLastChanceState(LastChanceState::TimeNotExceeded);
  Var::SetStarterPackPurchased(true);
  EXPECT_FALSE(StarterPackService::IsStarterPackActive());
}

TEST_F(OffersTest, TheGunOfferEndsWhenRefusedOrTheWeaponIsOwned) {
  EXPECT_FALSE(GunOfferService::IsGunOfferActive());
  Var::SetGunOfferInitTimestamp(1000);
  Var::SetGunOfferGunId(424242);
  EXPECT_TRUE(GunOfferService::IsGunOfferActive());
  Var::SetOwnedWeapon(424242);
  EXPECT_FALSE(GunOfferService::IsGunOfferActive());
  Var::SetGunOfferGunId(434343);
  Var::SetGunOfferLastChanceState(LastChanceState::Refused);
  EXPECT_FALSE(GunOfferService::IsGunOfferActive());
}

}  // namespace

namespace {

class OfferActivationTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    clock.SetUtc(1'700'000'000);
    Platform::Clock::Set(&clock);
  }
  void TearDown() override {
    Platform::Clock::Set(nullptr);
    EngineTest::TearDown();
  }
  Platform::ManualClock clock;
};

TEST_F(OfferActivationTest, TheStarterPackActivatesOncePerInstallation) {
  EXPECT_TRUE(StarterPackService::TryActivateStarterPack(7));
  EXPECT_EQ(Var::StarterPackInitTimestamp(), 1'700'000'000);
  EXPECT_EQ(Var::StarterPackGunId(), 7);
  EXPECT_EQ(Var::StarterPackLastChanceState(), LastChanceState::TimeNotExceeded);
  clock.SetUtc(1'700'000'500);
  Var::SetStarterPackLastChanceState(LastChanceState::Showed);
  EXPECT_FALSE(StarterPackService::TryActivateStarterPack(9));
  EXPECT_EQ(Var::StarterPackInitTimestamp(), 1'700'000'000) << "the first weapon and stamp stay";
  EXPECT_EQ(Var::StarterPackGunId(), 7);
  EXPECT_EQ(Var::StarterPackLastChanceState(), LastChanceState::Showed);
}

TEST_F(OfferActivationTest, ANewGunOfferReplacesTheRunningOne) {
  EXPECT_TRUE(GunOfferService::TryActivateGunOffer(7));
  Var::SetGunOfferLastChanceState(LastChanceState::Showed);
  clock.SetUtc(1'700'000'900);
  EXPECT_TRUE(GunOfferService::TryActivateGunOffer(9));
  EXPECT_EQ(Var::GunOfferInitTimestamp(), 1'700'000'900);
  EXPECT_EQ(Var::GunOfferGunId(), 9);
  EXPECT_EQ(Var::GunOfferLastChanceState(), LastChanceState::TimeNotExceeded);

  Var::SetGunOfferLastChanceState(LastChanceState::TimeExceeded);
  clock.SetUtc(1'700'001'000);
  GunOfferService::UpdateGunOfferTimestamp();
  EXPECT_EQ(Var::GunOfferInitTimestamp(), 1'700'001'000);
  EXPECT_EQ(Var::GunOfferLastChanceState(), LastChanceState::TimeExceeded) << "the state stays";
  GunOfferService::SetToOneTime();
  EXPECT_EQ(Var::GunOfferInitTimestamp(), 0);
}

}  // namespace
