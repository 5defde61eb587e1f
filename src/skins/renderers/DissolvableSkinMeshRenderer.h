#pragma once
// Base of every enemy, hostage and boss renderer: the template's own model
// (`_renderer`), the stun rim, and the dissolve of a custom death. The
// dissolve advances by unscaled time on the level timer's tick, so it runs at
// real speed through slow motion; it ends with the skin, and without a level
// timer there is none. Looks are written into the renderers' own property
// blocks; materials are replaced only at the start of a dissolve.
#include <array>
#include <memory>

#include "platform/render/SkinnedMeshRenderer.h"
#include "skins/renderers/SkinLooks.h"
#include "skins/roles/BaseSkinMeshRenderer.h"

namespace Game::Skins {

class DissolvableSkinMeshRenderer : public BaseSkinMeshRenderer {
 public:
  void Init() override;
  void Hide() override;
  void Show() override;
  // Starts the dissolve when the bullet carries a custom death.
  void DeathEffect(const PlayerBulletEffect* effects, const Platform::Vector3& position) override;
  void StunEnableEffect() override;
  void StunDisableEffect() override;
  // The dissolve start: `point` in the skeleton's space, `deathTime` seconds.
  virtual void DeathEffect(std::shared_ptr<const Platform::Material> deathMaterial, float deathTime,
                           const Platform::Vector3& point, const Platform::Color& targetColor);
  // One dissolve step.
  virtual void DeathUpdate();

  // Takes the stun rim of a part model that carries AdditionalSkinMeshInfo.
  void InitAdditionalSkinInfo(Platform::GameObject* skinObject);

  void SetRenderer(Platform::SkinnedMeshRenderer* renderer) { _renderer = renderer; }
  void SetStunRim(float size, const Platform::Color& color) { _stunRim = {size, color}; }
  [[nodiscard]] Platform::SkinnedMeshRenderer* TemplateRenderer() const { return _renderer.Get(); }
  [[nodiscard]] float DeathProgress() const noexcept { return _deathProgress; }
  [[nodiscard]] bool IsDissolving() const noexcept { return _dissolving; }
  [[nodiscard]] const Looks::Rim& StunRim() const noexcept { return _stunRim; }
  [[nodiscard]] const Looks::Rim& NormalRim() const noexcept { return _normalRim; }

 protected:
  // The dissolve start on one more renderer: its texture (or `texture` when
  // given) into its block, the death material on it.
  void StartDissolveOn(Platform::SkinnedMeshRenderer* renderer, const std::string* texture = nullptr);
  void WriteFill(Platform::SkinnedMeshRenderer* renderer) const;
  void WriteStun(Platform::SkinnedMeshRenderer* renderer, bool stunned) const;
  // The death colour flash: in, then (when configured) stay and out, written
  // as "_PlaneColorPower" to the given renderers on the tweening clock.
  static void Flash(std::array<Platform::SkinnedMeshRenderer*, 3> renderers);
  void HideTemplateModel();

  Platform::Handle<Platform::SkinnedMeshRenderer> _renderer;
  Looks::Rim _stunRim{0.35f, {1, 1, 1, 1}};
  Looks::Rim _normalRim;
  float _deathProgress = 0;
  float _deathSpeed = 1;
  bool _dissolving = false;
  std::shared_ptr<const Platform::Material> _deathMaterial;
  Platform::Vector4 _deathPoint{0, 0, 0, 0};
  Platform::Color _deathColor{0, 0, 0, 1};
};

}  // namespace Game::Skins
