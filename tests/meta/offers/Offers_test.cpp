// Whether the starter pack and the gun offer are on offer.
#include <gtest/gtest.h>

#include "core/data/Var.h"
#include "meta/offers/GunOfferService.h"
#include "meta/offers/StarterPackService.h"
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
