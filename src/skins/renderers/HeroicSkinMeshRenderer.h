#pragma once
// Bosses: the body skin of a boss catalogue entry, which also sets the boss's
// scale and health-bar height on the enemy's own object (the parent of the
// skin parent). The classic boss is named by the level's heroic skin, the
// cover boss by the extra-info key; the cover boss also flashes at death.
#include <string>

#include "skins/catalogs/HeroicSkinConfig.h"
#include "skins/renderers/DissolvableSkinMeshRenderer.h"

namespace Game::Skins {

class HeroicSkinMeshRenderer : public DissolvableSkinMeshRenderer {
 public:
  void Init() override;
  void Hide() override;
  void Show() override;
  void StunEnableEffect() override;
  void StunDisableEffect() override;
  using DissolvableSkinMeshRenderer::DeathEffect;
  void DeathEffect(std::shared_ptr<const Platform::Material> deathMaterial, float deathTime,
                   const Platform::Vector3& point, const Platform::Color& targetColor) override;
  void DeathUpdate() override;

  [[nodiscard]] const HeroicSkinConfig::SkinInfo* SkinInfo() const noexcept { return _skinInfo; }
  [[nodiscard]] Platform::GameObject* SkinObject() const { return _skin.Object; }

 protected:
  [[nodiscard]] virtual std::string BossName() const;
  std::shared_ptr<const HeroicSkinConfig> _config;  // keeps _skinInfo alive
  const HeroicSkinConfig::SkinInfo* _skinInfo = nullptr;
  Looks::Part _skin;
};

class HeroicCoverSkinMeshRenderer final : public HeroicSkinMeshRenderer {
 public:
  void DeathEffect(const PlayerBulletEffect* effects, const Platform::Vector3& position) override;
  using HeroicSkinMeshRenderer::DeathEffect;

 protected:
  [[nodiscard]] std::string BossName() const override;
};

// The classic boss's name: the level's heroic skin, else "heavy".
[[nodiscard]] std::string ClassicBossName();
// The boss catalogue asset; null (logged by the loader) when it cannot load.
[[nodiscard]] std::shared_ptr<const HeroicSkinConfig> LoadBossCatalogue();

}  // namespace Game::Skins
