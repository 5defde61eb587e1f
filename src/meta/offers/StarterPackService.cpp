#include "meta/offers/StarterPackService.h"

#include "core/data/Var.h"

namespace Game::Offers {

bool StarterPackService::IsStarterPackActivated() { return Var::StarterPackInitTimestamp() != -1; }

bool StarterPackService::IsStarterPackActive() {
  return IsStarterPackActivated() && Var::StarterPackLastChanceState() != LastChanceState::Refused &&
         !Var::StarterPackPurchased();
}

}  // namespace Game::Offers
