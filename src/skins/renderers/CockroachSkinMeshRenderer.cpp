/*
 * Drives the instancing controller's on/off switch and paints a rim on its mesh renderers. Init
 * caches those renderers and the normal rim, so it must run before the stun effects.
 */
#include "skins/renderers/CockroachSkinMeshRenderer.h"

namespace Game::Skins {

void CockroachSkinMeshRenderer::Init() {
  auto* controller = _instanceRender.Get();
  if (!controller) return;
  std::vector<Platform::MeshRenderer*> renderers = controller->GetRenderers();
  _renderers.assign(renderers.begin(), renderers.end());
  // The rim of the shared material, never a per-renderer copy.
  if (!renderers.empty()) _normalRim = Looks::MaterialRim(renderers.front()->material.get());
}

void CockroachSkinMeshRenderer::Hide() {
  if (auto* c = _instanceRender.Get()) c->SetEnabled(false);
}

void CockroachSkinMeshRenderer::Show() {
  if (auto* c = _instanceRender.Get()) c->SetEnabled(true);
}

void CockroachSkinMeshRenderer::DeathEffect(const PlayerBulletEffect*, const Platform::Vector3&) { Hide(); }

void CockroachSkinMeshRenderer::WriteRim(const Looks::Rim& rim) {
  for (auto& h : _renderers)
    if (auto* r = h.Get()) {
      r->properties.SetFloat(Looks::kRimSize, rim.Size);
      r->properties.SetColor(Looks::kRimColor, rim.Color);
    }
}

void CockroachSkinMeshRenderer::StunEnableEffect() { WriteRim(_stunRim); }
// Init took this rim from the first renderer's material, and it stands for all of them. Stun
// writes go to the property blocks, so they leave that source unchanged.
void CockroachSkinMeshRenderer::StunDisableEffect() { WriteRim(_normalRim); }

}  // namespace Game::Skins
