/*
 * Compares the player's gears and coins with a price and opens at most one screen, returning which
 * one it chose. Gears are checked first, so a price short on both counts as a gears shortage.
 * While no opener is installed, the outcome is still returned and an error is logged in place of
 * the screen.
 */
#include "meta/economy/NotEnoughResourcesResolver.h"

#include "core/remote/RemoteConfigWrapper.h"
#include "meta/currency/GearsAgent.h"
#include "meta/currency/MoneyAgent.h"
#include "platform/engine/Log.h"

namespace Game::Meta {

namespace {
NotEnoughResourcesResolver::Opener& Installed() {
  static NotEnoughResourcesResolver::Opener opener;
  return opener;
}
void Open(UIScreens screen, int32_t money, int32_t gears) {
  if (!Installed()) {
    Platform::Log::Error("NotEnoughResourcesResolver: no screens to open {}", ToString(screen));
    return;
  }
  Installed()(screen, money, gears);
}
}  // namespace

void NotEnoughResourcesResolver::SetOpener(Opener opener) { Installed() = std::move(opener); }

NotEnoughResourcesResolver::Outcome NotEnoughResourcesResolver::Resolve(int32_t neededMoney, int32_t neededGears,
                                                                        Platform::GameObject*, const void*) {
  if (GearsAgent::GetRealGearsCount() < neededGears) {
    // With NotEnoughGearsShop() true, a gears shortage falls through to the bank below, as a coin
    // shortage does.
    if (!Configs::RemoteConfigWrapper::NotEnoughGearsShop()) {
      Open(UIScreens::NotEnoughGears, neededMoney, neededGears);
      return Outcome::NotEnoughGears;
    }
  } else if (MoneyAgent::GetCurrentAmountOfMoney() >= neededMoney) {
    return Outcome::Nothing;
  }
  Open(UIScreens::BankScreen, neededMoney, neededGears);
  return Outcome::Bank;
}

}  // namespace Game::Meta
