#include "meta/economy/RewardResolver.h"

#include <algorithm>

#include "core/data/Var.h"
#include "platform/engine/Log.h"
#include "skins/adapters/CustomizationHooks.h"

namespace Game {

namespace {
bool Owns(const std::optional<std::vector<int32_t>>& owned, int32_t id) {
  return owned && std::find(owned->begin(), owned->end(), id) != owned->end();
}
}  // namespace

// The item-obtained analytics event joins these when the analytics facade lands.
void RewardResolver::SetWeaponOwned(int32_t id, ItemSourceType /*source*/, const std::string& /*screen*/) {
  if (Owns(Var::GetOwnedWeapons(), id)) return;
  Var::SetOwnedWeapon(id);
}

void RewardResolver::SetCharacterOwned(const std::shared_ptr<Configs::CharacterCustomizationConfig::SkinInfo>& skin,
                                       ItemSourceType /*source*/, const std::string& /*screen*/) {
  if (!skin) {
    Platform::Log::Error("RewardResolver: no outfit part to own");
    return;
  }
  Var::SetOwnedCharacter(skin->Id);
  Var::RemoveSkipCharacter(skin->Id);
}

void RewardResolver::SetHelicopterOwned(int32_t id, ItemSourceType /*source*/, const std::string& /*screen*/) {
  Var::SetOwnedHelicopters(id);
  Var::RemoveSkipHelicopter(id);
}

void RewardResolver::Install() {
  auto& hooks = Skins::CustomizationHooks::Installed();
  hooks.SetWeaponOwned = &RewardResolver::SetWeaponOwned;
  hooks.SetCharacterOwned = &RewardResolver::SetCharacterOwned;
  hooks.SetHelicopterOwned = &RewardResolver::SetHelicopterOwned;
}

}  // namespace Game
