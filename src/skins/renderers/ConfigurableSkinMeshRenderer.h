#pragma once
// Skins described by a configurable-skin catalogue entry: one body model from
// the entry's template, a death colour flash, then an after-death step (the
// Bean skin falls apart in halves, the Blocky skin disappears after a delay).
#include <vector>

#include "skins/renderers/DissolvableSkinMeshRenderer.h"
#include "skins/sources/SkinSourceBases.h"

namespace Game::Skins {

class ConfigurableSkinMeshRenderer : public DissolvableSkinMeshRenderer {
 public:
  void Init() override;
  void Hide() override;
  void Show() override;
  void DeathEffect(const PlayerBulletEffect* effects, const Platform::Vector3& position) override;
  void StunEnableEffect() override;
  void StunDisableEffect() override;
  void DeathEffect(std::shared_ptr<const Platform::Material> deathMaterial, float deathTime,
                   const Platform::Vector3& point, const Platform::Color& targetColor) override;
  void DeathUpdate() override;
  virtual void AfterDeathEffect() {}

  void SetSource(ConfigurableSkinSourceBase* source) { _source = source; }
  [[nodiscard]] const SkinPrefabConfig::SkinData* Data() const noexcept { return _data; }
  [[nodiscard]] Platform::GameObject* BodyObject() const { return _body.Object; }

 protected:
  Platform::Handle<ConfigurableSkinSourceBase> _source;
  // Entries of the configurable catalogue live as long as the catalogue,
  // which the source's lookup keeps.
  const SkinPrefabConfig::SkinData* _data = nullptr;
  std::shared_ptr<const SkinPrefabConfig> _catalogue;
  Looks::Part _body;
};

class BeanSkinMeshRenderer final : public ConfigurableSkinMeshRenderer {
 public:
  void Init() override;
  void AfterDeathEffect() override;
  void SetHalfPrefabs(std::vector<Platform::Template> halves) { _halfPrefabs = std::move(halves); }
  [[nodiscard]] Platform::GameObject* HalfObject() const { return _half.Object; }

 private:
  std::vector<Platform::Template> _halfPrefabs;
  Looks::Part _half;
};

class BlockySkinMeshRenderer final : public ConfigurableSkinMeshRenderer {
 public:
  void AfterDeathEffect() override;
  void SetDeathDelay(float seconds) { _deathDelay = seconds; }

 private:
  void HideNow() { Hide(); }
  float _deathDelay = 1;  // seconds of game time
};

}  // namespace Game::Skins
