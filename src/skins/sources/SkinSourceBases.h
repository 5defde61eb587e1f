#pragma once
// Part sources: small components on a skin template that the body, effects
// and renderer roles ask, during the container's Init, which parts or which
// catalogue entry to build from. Named-catalogue skins learn their choice
// from the extra-info key the skin generator wrote just before the template
// was created.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Scenes.h"
#include "core/types/KillableTypes.h"
#include "core/catalogs/CharacterCustomizationConfig.h"
#include "skins/catalogs/SkinPrefabConfig.h"

namespace Game::Skins {

using OutfitPart = std::shared_ptr<Configs::CharacterCustomizationConfig::SkinInfo>;

class PlayerSkinSourceBase : public Platform::Component {
 public:
  PlayerSkinSourceBase() { SetFrameHooks(0); }
  [[nodiscard]] virtual OutfitPart GetHead() = 0;
  [[nodiscard]] virtual OutfitPart GetBody() = 0;
  [[nodiscard]] virtual OutfitPart GetLegs() = 0;
};

class EnemyPartsSourceBase : public Platform::Component {
 public:
  EnemyPartsSourceBase() { SetFrameHooks(0); }
  [[nodiscard]] virtual Platform::Template GetHeadPrefab() = 0;
  [[nodiscard]] virtual Platform::Template GetBodyPrefab() = 0;
  [[nodiscard]] virtual Platform::Template GetLegsPrefab() = 0;
};

class ConfigurableSkinSourceBase : public Platform::Component {
 public:
  ConfigurableSkinSourceBase() { SetFrameHooks(0); }
  // Null when the catalogue has no such entry (logged by the source).
  [[nodiscard]] virtual const SkinPrefabConfig::SkinData* GetData() = 0;
};

class HealthTypeSourceBase : public Platform::Component {
 public:
  HealthTypeSourceBase() { SetFrameHooks(0); }
  [[nodiscard]] virtual HealthType GetHealthType() = 0;
};

}  // namespace Game::Skins
