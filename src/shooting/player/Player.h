#pragma once
// The player character: its skin and the head enemies aim at. The skin
// container is set when the player's object is built; creation initialises
// it and starts the character animated in its menu gun pose.
#include "core/catalogs/WeaponCustomizationConfig.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace Game::Skins {
class SkinContainer;
}

namespace Game {

class Player final : public Platform::Component {
 public:
  Player() { SetFrameHooks(0); }

  void SetSkinContainer(Skins::SkinContainer* container);
  [[nodiscard]] Skins::SkinContainer* SkinContainer() const;

  // The head of the skin's body; none without an initialised skin.
  [[nodiscard]] Platform::Transform* Head() const;

  void ChangePose(const Configs::WeaponCustomizationConfig::SkinInfo& weaponSkin, bool isShow);
  void SetInitialMenuAnimation();
  // A living player is animated; a dead one is physical.
  void EnableAnimation(bool on);

  void Awake() override;

 private:
  Platform::Handle<Skins::SkinContainer> _skinContainer;
};

}  // namespace Game
