#include "shooting/player/Player.h"

#include "platform/engine/Log.h"
#include "skins/SkinContainer.h"
#include "skins/roles/BaseSkinAnimator.h"
#include "skins/roles/BaseSkinBody.h"
#include "skins/roles/BaseSkinRagdoll.h"

namespace Game {

void Player::SetSkinContainer(Skins::SkinContainer* container) { _skinContainer = container; }

Skins::SkinContainer* Player::SkinContainer() const { return _skinContainer.GetAlive(); }

void Player::Awake() {
  Skins::SkinContainer* skin = SkinContainer();
  if (!skin || !skin->Init()) {
    Platform::Log::Error("Player {}: no skin to initialise; the player has no head to aim at", Name());
    return;
  }
  EnableAnimation(true);
  SetInitialMenuAnimation();
}

Platform::Transform* Player::Head() const {
  Skins::SkinContainer* skin = SkinContainer();
  if (!skin || !skin->IsInitialised()) return nullptr;
  return skin->Body()->HeadTransform();
}

void Player::ChangePose(const Configs::WeaponCustomizationConfig::SkinInfo& weaponSkin, bool isShow) {
  Skins::SkinContainer* skin = SkinContainer();
  if (skin && skin->IsInitialised()) skin->SkinAnimator()->UpdateGunPose(weaponSkin, isShow);
}

void Player::SetInitialMenuAnimation() {
  Skins::SkinContainer* skin = SkinContainer();
  if (skin && skin->IsInitialised()) skin->SkinAnimator()->InitGunPose();
}

void Player::EnableAnimation(bool on) {
  Skins::SkinContainer* skin = SkinContainer();
  if (!skin || !skin->IsInitialised()) return;
  skin->SkinAnimator()->Enable(on);
  skin->Ragdoll()->Enable(!on);
}

}  // namespace Game
