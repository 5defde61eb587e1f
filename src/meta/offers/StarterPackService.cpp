#include "meta/offers/StarterPackService.h"

#include "core/data/Var.h"
#include "platform/engine/Clock.h"

namespace Game::Offers {

bool StarterPackService::IsStarterPackActivated() { return Var::StarterPackInitTimestamp() != -1; }

bool StarterPackService::TryActivateStarterPack(int32_t weaponId) {
  if (IsStarterPackActivated()) return false;
  ForceActivateStarterPack(weaponId);
  return true;
}

void StarterPackService::ForceActivateStarterPack(int32_t weaponId) {
  Var::SetStarterPackInitTimestamp(Platform::Clock::Current().UtcNowSeconds());
  Var::SetStarterPackGunId(weaponId);
  Var::SetStarterPackLastChanceState(LastChanceState::TimeNotExceeded);
}

bool StarterPackService::IsStarterPackActive() {
  return IsStarterPackActivated() && Var::StarterPackLastChanceState() != LastChanceState::Refused &&
         !Var::StarterPackPurchased();
}

}  // namespace Game::Offers
