#pragma once
// Body variants: the alien's many-piece head, the robot whose head does not
// stop a bolt, and the configurable skin that scales its character.
#include <vector>

#include "skins/roles/BaseSkinBody.h"
#include "skins/sources/SkinSourceBases.h"

namespace Game::Skins {

class AlienSkinBody final : public BaseSkinBody {
 public:
  [[nodiscard]] bool IsHeadCollider(const Platform::Collider* target) const override;
  [[nodiscard]] bool IsSolidCollider(const Platform::Collider* target) const override;
  void DisableHeadCollider() override;
  void TriggerHeadCollider(bool isTrigger) override;
  void SetHeadColliders(const std::vector<Platform::Collider*>& colliders);

 private:
  [[nodiscard]] bool InHead(const Platform::Collider* target) const;
  std::vector<Platform::Handle<Platform::Collider>> _headColliders;
};

class RobotSkinBody final : public BaseSkinBody {
 public:
  [[nodiscard]] bool IsSolidCollider(const Platform::Collider* target) const override;
  void DisableHeadCollider() override;
};

class ConfigurableSkinBody final : public BaseSkinBody {
 public:
  // Scales the node `ParentHierarchyLevel` steps up by the entry's scale.
  void Init() override;
  void SetSource(ConfigurableSkinSourceBase* source) { _source = source; }
  int ParentHierarchyLevel = 2;

 private:
  Platform::Handle<ConfigurableSkinSourceBase> _source;
};

}  // namespace Game::Skins
