/*
 * Runs the gun offer as a set of stored values: a start stamp, the offered weapon and a
 * last-chance state. Activation writes all three, UpdateGunOfferState moves the state on through
 * LastChanceTimer, and IsGunOfferActive reads the outcome. Nothing here runs by itself, so the
 * stored state can lag behind the clock until the next update call.
 */
#include "meta/offers/GunOfferService.h"

#include "core/data/Var.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/settings/GlobalSettings.h"
#include "meta/offers/LastChanceTimer.h"
#include "platform/engine/Clock.h"

namespace Game::Offers {

bool GunOfferService::IsGunOfferActivated() { return Var::GunOfferInitTimestamp() != -1; }

bool GunOfferService::TryActivateGunOffer(int32_t weaponId) {
  ForceActivateGunOffer(weaponId);
  return true;
}

void GunOfferService::ForceActivateGunOffer(int32_t weaponId) {
  UpdateGunOfferTimestamp();
  Var::SetGunOfferGunId(weaponId);
  Var::SetGunOfferLastChanceState(LastChanceState::TimeNotExceeded);
}

// A refused offer stays refused after this, since LastChanceTimer::Next returns Refused before it
// looks at the stamp.
void GunOfferService::UpdateGunOfferTimestamp() {
  Var::SetGunOfferInitTimestamp(Platform::Clock::Current().UtcNowSeconds());
}

// Zero rather than -1, because -1 would read as never activated.
void GunOfferService::SetToOneTime() { Var::SetGunOfferInitTimestamp(0); }

bool GunOfferService::IsGunOfferActive() {
  return IsGunOfferActivated() && Var::GunOfferLastChanceState() != LastChanceState::Refused &&
         !GlobalSettings::IsWeaponSkinOpen(Var::GunOfferGunId());
}

void GunOfferService::UpdateGunOfferState() {
  const LastChanceState state = Var::GunOfferLastChanceState();
  const LastChanceState next =
      LastChanceTimer::Next(state, Var::GunOfferInitTimestamp(), Configs::RemoteConfigWrapper::GunOfferTimeSeconds(),
                            Platform::Clock::Current().UtcNowSeconds());
  if (next != state) Var::SetGunOfferLastChanceState(next);
}

int64_t GunOfferService::SecondsLeft() {
  return LastChanceTimer::SecondsLeft(Var::GunOfferInitTimestamp(), Configs::RemoteConfigWrapper::GunOfferTimeSeconds(),
                                      Platform::Clock::Current().UtcNowSeconds());
}

}  // namespace Game::Offers
