#pragma once
// Enemies in a coloured part set named by the extra-info key: the packed
// templates "Characters/Parts/Colored cover <colour> head|body|legs". The
// dissolve acts on the template's own, hidden renderer only.
#include <string>

#include "skins/renderers/DissolvableSkinMeshRenderer.h"

namespace Game::Skins {

class EnemyColoredSkinMeshRenderer : public DissolvableSkinMeshRenderer {
 public:
  void Init() override;
  void Hide() override;
  void Show() override;
  void DeathEffect(const PlayerBulletEffect* effects, const Platform::Vector3& position) override;
  void StunEnableEffect() override;
  void StunDisableEffect() override;
  using DissolvableSkinMeshRenderer::DeathEffect;
  [[nodiscard]] virtual std::string GetColor() const;

  [[nodiscard]] const std::string& Color() const noexcept { return _color; }
  [[nodiscard]] Platform::GameObject* Body() const { return _body.Object; }

 protected:
  Looks::Part _head, _body, _legs;
  std::string _color;
};

class HeroicColoredSkinMeshRenderer final : public EnemyColoredSkinMeshRenderer {
 public:
  [[nodiscard]] std::string GetColor() const override;
};

}  // namespace Game::Skins
