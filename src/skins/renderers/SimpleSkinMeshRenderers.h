#pragma once
// Renderers that draw the template's own model: the simple enemy with its
// fixed texture and death flash, and the world renderer with the current
// world's texture for its killable kind.
#include "core/types/KillableTypes.h"
#include "skins/renderers/DissolvableSkinMeshRenderer.h"

namespace Game::Skins {

class EnemySimpleSkinMeshRenderer final : public DissolvableSkinMeshRenderer {
 public:
  inline static const char* const kTexture = "Textures/Terrorist_Simple";
  void Init() override;
  using DissolvableSkinMeshRenderer::DeathEffect;
  void DeathEffect(const PlayerBulletEffect* effects, const Platform::Vector3& position) override;
};

class WorldSkinMeshRenderer final : public DissolvableSkinMeshRenderer {
 public:
  void Init() override;
  void SetHealthType(HealthType type) { _healthType = type; }

 private:
  HealthType _healthType = HealthType::Simple;
};

}  // namespace Game::Skins
