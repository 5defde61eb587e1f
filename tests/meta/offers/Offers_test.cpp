// Whether the starter pack and the gun offer are on offer.
#include <gtest/gtest.h>

#include "core/data/Var.h"
#include "meta/offers/GearsOfferService.h"
#include "meta/offers/GunOfferService.h"
#include "meta/offers/LastChanceTimer.h"
#include "meta/offers/StarterPackService.h"
#include "platform/engine/Clock.h"
#include "support/EngineFixture.h"

namespace {

using Game::LastChanceState;
using Game::Var;
using Game::Offers::GearsOfferService;
using Game::Offers::GunOfferService;
using Game::Offers::StarterPackService;

class OffersTest : public TestSupport::EngineTest {};

// Three things must hold: a start stamp, a state other than Refused, and no purchase. Showed still
// counts as active, because the last chance is part of the offer.
TEST_F(OffersTest, TheStarterPackIsActiveOnceActivatedUntilRefusedOrBought) {
  EXPECT_FALSE(StarterPackService::IsStarterPackActive()) << "never activated";
  Var::SetStarterPackInitTimestamp(1000);
  EXPECT_TRUE(StarterPackService::IsStarterPackActive());
  Var::SetStarterPackLastChanceState(LastChanceState::Showed);
  EXPECT_TRUE(StarterPackService::IsStarterPackActive()) << "the last chance still offers it";
  Var::SetStarterPackLastChanceState(LastChanceState::Refused);
  EXPECT_FALSE(StarterPackService::IsStarterPackActive());
  // Lifts the refusal so that the next check rests on the purchase alone.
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
  // Moves to a weapon that is not owned, so that only the refusal can end the offer here.
  Var::SetGunOfferGunId(434343);
  Var::SetGunOfferLastChanceState(LastChanceState::Refused);
  EXPECT_FALSE(GunOfferService::IsGunOfferActive());
}

}  // namespace

namespace {

// Runs the offer services on a clock set by hand, starting at 1'700'000'000. The platform keeps a
// pointer to this fixture's member, so TearDown must take it back before the fixture is destroyed.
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

// The second call returns false and must write nothing. The clock and the state are changed before
// it, so that an overwritten stamp, weapon or state would show.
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

// Unlike the starter pack, a gun offer can be activated again while one runs: weapon and stamp are
// replaced and the state starts afresh.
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
  // Restarts the countdown from now but leaves the state, so a caller that wants the offer fresh
  // has to set the state as well.
  GunOfferService::UpdateGunOfferTimestamp();
  EXPECT_EQ(Var::GunOfferInitTimestamp(), 1'700'001'000);
  EXPECT_EQ(Var::GunOfferLastChanceState(), LastChanceState::TimeExceeded) << "the state stays";
  // Stamp 0 lies so far back that the countdown is over at once; the timer table below has a row
  // for it.
  GunOfferService::SetToOneTime();
  EXPECT_EQ(Var::GunOfferInitTimestamp(), 0);
}

// Next is a pure function of state, stamp, duration and time. The offer expires when more than the
// duration has passed: at 900 s it still runs, at 901 s it is over. Within the duration, Showed
// and TimeExceeded return to TimeNotExceeded. Refused does not change, nor does any state whose
// stamp is -1.
TEST(LastChanceTimerTest, TheTimerRuleMovesStatesByTheCountdown) {
  using S = LastChanceState;
  constexpr int64_t kStamp = 1'700'000'000, kDuration = 900;
  struct Case {
    S from;
    int64_t stamp, now;
    S to;
  };
  const Case cases[] = {
      {S::TimeNotExceeded, kStamp, kStamp + 10, S::TimeNotExceeded},
      {S::TimeNotExceeded, kStamp, kStamp + kDuration, S::TimeNotExceeded},  // the last second still runs
      {S::TimeNotExceeded, kStamp, kStamp + kDuration + 1, S::TimeExceeded},
      {S::TimeExceeded, kStamp, kStamp + kDuration + 1, S::TimeExceeded},
      {S::Showed, kStamp, kStamp + kDuration + 1, S::Showed},
      {S::Showed, kStamp, kStamp - 3600, S::TimeNotExceeded},  // the clock set back offers it again
      {S::TimeExceeded, kStamp, kStamp + 5, S::TimeNotExceeded},
      {S::Refused, kStamp, kStamp + 5, S::Refused},  // refusal is final, whatever the clock says
      {S::Refused, kStamp, kStamp + kDuration + 1, S::Refused},
      {S::TimeNotExceeded, -1, kStamp, S::TimeNotExceeded},  // never activated: untouched
      {S::Showed, -1, 0, S::Showed},
      {S::TimeNotExceeded, 0, kStamp, S::TimeExceeded},  // the one-time stamp
      // A stamp near the 32-bit end plus the duration does not wrap.
      {S::TimeNotExceeded, INT32_MAX - 10, int64_t{INT32_MAX} + 100, S::TimeNotExceeded},
      {S::TimeNotExceeded, INT32_MAX - 10, int64_t{INT32_MAX} + kDuration, S::TimeExceeded},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << static_cast<int>(c.from) << " stamp " << c.stamp << " now " << c.now);
    EXPECT_EQ(Game::Offers::LastChanceTimer::Next(c.from, c.stamp, kDuration, c.now), c.to);
  }
  // 900 - 100 = 800. The result does not go below 0, and an offer that was never activated has 0
  // left.
  EXPECT_EQ(Game::Offers::LastChanceTimer::SecondsLeft(kStamp, kDuration, kStamp + 100), 800);
  EXPECT_EQ(Game::Offers::LastChanceTimer::SecondsLeft(kStamp, kDuration, kStamp + 5000), 0);
  EXPECT_EQ(Game::Offers::LastChanceTimer::SecondsLeft(-1, kDuration, kStamp), 0);
}

// Ties the timer rule to the two services: an expired offer would come back when the clock is set
// back, a refused one must not.
TEST_F(OfferActivationTest, ARefusedOfferStaysRefusedAfterTheClockGoesBack) {
  StarterPackService::ForceActivateStarterPack(11);
  GunOfferService::ForceActivateGunOffer(9);
  // Longer than both countdowns; the starter pack's is 28'800 s.
  clock.Advance(40'000);
  StarterPackService::UpdateStarterPackState();
  GunOfferService::UpdateGunOfferState();
  EXPECT_EQ(Var::StarterPackLastChanceState(), LastChanceState::TimeExceeded);
  EXPECT_EQ(Var::GunOfferLastChanceState(), LastChanceState::TimeExceeded);
  Var::SetStarterPackLastChanceState(LastChanceState::Refused);
  Var::SetGunOfferLastChanceState(LastChanceState::Refused);
  // Ten seconds after activation, well within both countdowns, so only the refusal keeps the
  // offers closed.
  clock.SetUtc(1'700'000'010);
  StarterPackService::UpdateStarterPackState();
  GunOfferService::UpdateGunOfferState();
  EXPECT_EQ(Var::StarterPackLastChanceState(), LastChanceState::Refused);
  EXPECT_EQ(Var::GunOfferLastChanceState(), LastChanceState::Refused);
  EXPECT_FALSE(StarterPackService::IsStarterPackActive());
  // The seconds left depend on stamp and clock alone, so a refused pack still reports 28'790; ask
  // IsStarterPackActive whether it is on offer.
  EXPECT_EQ(StarterPackService::SecondsLeft(), 28'800 - 10);
  GunOfferService::TryActivateGunOffer(12);
  EXPECT_EQ(Var::GunOfferLastChanceState(), LastChanceState::TimeNotExceeded) << "a new activation ends the refusal";
}

TEST_F(OfferActivationTest, AGearsOfferIsNotActiveBeforeItsStart) {
  // This stamp is in local seconds, unlike the UTC values given to SetUtc, so it has to come from
  // LocalNowSeconds.
  Var::SetGearsOfferStartedTimestamp(clock.LocalNowSeconds());
  EXPECT_TRUE(GearsOfferService::IsOfferActive());
  EXPECT_EQ(GearsOfferService::GetSecondsLeft(), 14'400);
  // An hour before the start, plain subtraction would give 14'400 + 3600 = 18'000 seconds left; a
  // start in the future must count as inactive with 0 left.
  clock.Advance(-3600);
  EXPECT_FALSE(GearsOfferService::IsOfferActive()) << "the clock set back before its start";
  EXPECT_EQ(GearsOfferService::GetSecondsLeft(), 0);
  clock.SetUtc(int64_t{INT32_MAX} + 10);
  EXPECT_GT(GearsOfferService::GetTimestamp(), int64_t{INT32_MAX}) << "no wrap in 2038";
}

}  // namespace
