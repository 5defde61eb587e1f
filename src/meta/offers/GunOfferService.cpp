#include "meta/offers/GunOfferService.h"

#include "core/data/Var.h"
#include "core/settings/GlobalSettings.h"

namespace Game::Offers {

bool GunOfferService::IsGunOfferActivated() { return Var::GunOfferInitTimestamp() != -1; }

bool GunOfferService::IsGunOfferActive() {
  return IsGunOfferActivated() && Var::GunOfferLastChanceState() != LastChanceState::Refused &&
         !GlobalSettings::IsWeaponSkinOpen(Var::GunOfferGunId());
}

}  // namespace Game::Offers
