#pragma once
// The cover-mode cockroach, drawn by instancing: no bone map; showing and
// hiding switch the instancing controller; death removes it at once; the
// stun rim goes into the controller's mesh renderers' blocks.
#include <vector>

#include "core/rendering/InstanceRenderController.h"
#include "skins/renderers/SkinLooks.h"
#include "skins/roles/BaseSkinMeshRenderer.h"

namespace Game::Skins {

class CockroachSkinMeshRenderer final : public BaseSkinMeshRenderer {
 public:
  void Init() override;
  void Hide() override;
  void Show() override;
  void DeathEffect(const PlayerBulletEffect* effects, const Platform::Vector3& position) override;
  void StunEnableEffect() override;
  void StunDisableEffect() override;
  void SetInstanceRender(InstanceRenderController* controller) { _instanceRender = controller; }
  void SetStunRim(float size, const Platform::Color& color) { _stunRim = {size, color}; }

 private:
  void WriteRim(const Looks::Rim& rim);
  Platform::Handle<InstanceRenderController> _instanceRender;
  std::vector<Platform::Handle<Platform::MeshRenderer>> _renderers;
  Looks::Rim _stunRim{0.35f, {1, 1, 1, 1}};
  Looks::Rim _normalRim;
};

}  // namespace Game::Skins
