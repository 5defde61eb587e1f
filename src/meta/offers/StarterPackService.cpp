/*
 * Keeps the starter pack's start stamp, weapon and last-chance state in Var and derives its
 * availability from them. TryActivateStarterPack goes ahead only while the stamp is -1, whereas
 * ForceActivateStarterPack overwrites whatever is stored. LastChanceTimer does the countdown
 * arithmetic, and UpdateStarterPackState has to be called before an expiry reaches the stored
 * state.
 */
#include "meta/offers/StarterPackService.h"

#include "core/data/Var.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "meta/offers/LastChanceTimer.h"
#include "platform/engine/Clock.h"

namespace Game::Offers {

bool StarterPackService::IsStarterPackActivated() { return Var::StarterPackInitTimestamp() != -1; }

bool StarterPackService::TryActivateStarterPack(int32_t weaponId) {
  if (IsStarterPackActivated()) return false;
  ForceActivateStarterPack(weaponId);
  return true;
}

void StarterPackService::ForceActivateStarterPack(int32_t weaponId) {
  // The purchased flag is left alone, so a forced restart does not make a bought pack active
  // again.
  Var::SetStarterPackInitTimestamp(Platform::Clock::Current().UtcNowSeconds());
  Var::SetStarterPackGunId(weaponId);
  Var::SetStarterPackLastChanceState(LastChanceState::TimeNotExceeded);
}

bool StarterPackService::IsStarterPackActive() {
  return IsStarterPackActivated() && Var::StarterPackLastChanceState() != LastChanceState::Refused &&
         !Var::StarterPackPurchased();
}

void StarterPackService::UpdateStarterPackState() {
  const LastChanceState state = Var::StarterPackLastChanceState();
  const LastChanceState next =
      LastChanceTimer::Next(state, Var::StarterPackInitTimestamp(), Configs::RemoteConfigWrapper::StarterPackTimeSeconds(),
                            Platform::Clock::Current().UtcNowSeconds());
  // Written only on a change, so repeated updates in the same phase store nothing.
  if (next != state) Var::SetStarterPackLastChanceState(next);
}

int64_t StarterPackService::SecondsLeft() {
  return LastChanceTimer::SecondsLeft(Var::StarterPackInitTimestamp(),
                                      Configs::RemoteConfigWrapper::StarterPackTimeSeconds(),
                                      Platform::Clock::Current().UtcNowSeconds());
}

}  // namespace Game::Offers
