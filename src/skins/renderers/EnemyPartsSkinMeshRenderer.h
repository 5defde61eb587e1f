#pragma once
// Enemies dressed from three part templates chosen by a parts source. The
// parts share the body part's texture when they dissolve; there is no death
// colour flash.
#include "skins/renderers/DissolvableSkinMeshRenderer.h"
#include "skins/sources/SkinSourceBases.h"

namespace Game::Skins {

class EnemyPartsSkinMeshRenderer : public DissolvableSkinMeshRenderer {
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
  // Switches the head part off (head-shot kills).
  void HideHead();

  void SetSource(EnemyPartsSourceBase* source) { _source = source; }
  [[nodiscard]] Platform::GameObject* Head() const { return _head.Object; }
  [[nodiscard]] Platform::GameObject* Body() const { return _body.Object; }
  [[nodiscard]] Platform::GameObject* Legs() const { return _legs.Object; }
  [[nodiscard]] std::array<Platform::SkinnedMeshRenderer*, 3> PartRenderers() const {
    return {_head.Renderer, _body.Renderer, _legs.Renderer};
  }

 protected:
  // The parts die with the skin; the skin outlives every call here.
  Looks::Part _head, _body, _legs;
  Platform::Handle<EnemyPartsSourceBase> _source;
};

}  // namespace Game::Skins
