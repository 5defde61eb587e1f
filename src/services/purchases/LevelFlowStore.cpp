/*
 * Hands the level flow two callbacks, so that it can reach the purchase code without depending on
 * it.
 */
#include "services/purchases/LevelFlowStore.h"

#include "flow/level/StoreCalls.h"
#include "services/purchases/PurchaseManager.h"
#include "services/purchases/PurchaseRewardLogic.h"

namespace Purchases {

void InstallLevelFlowStore() {
  Game::StoreCalls::Install({[] { PurchaseManager::Instance().Setup(); }, [] { PurchaseRewardLogic::TryRestore(); }});
}

}  // namespace Purchases
