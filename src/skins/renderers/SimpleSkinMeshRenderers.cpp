/*
 * Gives the template's own model a texture at Init, a fixed one for the simple enemy and the
 * current world's for a killable kind. Both write to the renderer's properties, which
 * Looks::MainTexture reads ahead of the material. The world renderer reads its health type only in
 * Init, so SetHealthType has to come first.
 */
#include "skins/renderers/SimpleSkinMeshRenderers.h"

#include "core/scene/Data.h"
#include "core/settings/GlobalSettings.h"
#include "platform/engine/Log.h"

namespace Game::Skins {

void EnemySimpleSkinMeshRenderer::Init() {
  DissolvableSkinMeshRenderer::Init();
  if (auto* r = _renderer.Get()) r->properties.SetTexture(Looks::kMainTex, kTexture);
}

void EnemySimpleSkinMeshRenderer::DeathEffect(const PlayerBulletEffect* effects, const Platform::Vector3& position) {
  DissolvableSkinMeshRenderer::DeathEffect(effects, position);
  if (effects && effects->IsCustomDeath) return;
  Flash({_renderer.Get(), nullptr, nullptr});
}

void WorldSkinMeshRenderer::Init() {
  DissolvableSkinMeshRenderer::Init();
  auto world = GlobalSettings::Worlds.GetCurrentWorld(DataStorage::Data::LevelState().Mode);
  if (!world) {
    Platform::Log::Error("{}: no current world for its texture", Name());
    return;
  }
  std::string texture = world->GetKillableTexture(_healthType);
  // A world with no texture name for this kind leaves the model's texture as it was.
  if (auto* r = _renderer.Get(); r && !texture.empty()) r->properties.SetTexture(Looks::kMainTex, texture);
}

}  // namespace Game::Skins
