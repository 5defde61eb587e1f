#include "meta/offers/GunOfferService.h"

#include "core/data/Var.h"
#include "core/settings/GlobalSettings.h"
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

void GunOfferService::UpdateGunOfferTimestamp() {
  Var::SetGunOfferInitTimestamp(Platform::Clock::Current().UtcNowSeconds());
}

void GunOfferService::SetToOneTime() { Var::SetGunOfferInitTimestamp(0); }

bool GunOfferService::IsGunOfferActive() {
  return IsGunOfferActivated() && Var::GunOfferLastChanceState() != LastChanceState::Refused &&
         !GlobalSettings::IsWeaponSkinOpen(Var::GunOfferGunId());
}

}  // namespace Game::Offers
