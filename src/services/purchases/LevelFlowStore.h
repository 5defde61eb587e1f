#pragma once
// Plugs the store into the level flow, which sits below it: purchasing set-up
// at start-up and the restore of waiting purchases. Called once at start-up.
namespace Purchases {

void InstallLevelFlowStore();

}  // namespace Purchases
