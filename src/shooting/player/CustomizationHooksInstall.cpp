/*
 * Fills two customization callbacks that look up the weapon holder or player when called, not when
 * installed, so one installation also serves scenes loaded later.
 */
#include "shooting/player/CustomizationHooksInstall.h"

#include "core/scene/Data.h"
#include "core/scene/SceneLinks.h"
#include "platform/engine/Log.h"
#include "shooting/player/Player.h"
#include "shooting/weapons/WeaponHolder.h"
#include "skins/adapters/CustomizationHooks.h"

namespace Game {

void InstallCustomizationHooks() {
  auto& hooks = Skins::CustomizationHooks::Installed();
  hooks.UpdateWeapon = [] {
    if (WeaponHolder* holder = DataStorage::Data::SceneLinks().WeaponHolderRef) {
      holder->UpdateWeapon();
      return;
    }
    Platform::Log::Warning("customization: no weapon holder in the scene; the gun changes with the next level");
  };
  hooks.SetPlayerSkin = [](const Skins::CustomizationHooks::OutfitPart& part) {
    // Tested before the player lookup because both outcomes below read through the part: SetSkin
    // takes the object itself and the warning prints its Id.
    if (!part) {
      Platform::Log::Error("customization: no outfit part to dress the player in");
      return;
    }
    if (Player* player = DataStorage::Data::SceneLinks().PlayerRef.GetAlive()) {
      player->SetSkin(*part);
      return;
    }
    Platform::Log::Warning("customization: no player in the scene; outfit part {} shows with the next level", part->Id);
  };
}

}  // namespace Game
