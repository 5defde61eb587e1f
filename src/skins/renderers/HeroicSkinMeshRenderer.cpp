/*
 * Puts a catalogue boss skin over the template's model and carries the hide, stun and death looks
 * over to it. Init looks up the entry by the virtual BossName, sizes the enemy object, builds the
 * body part and then hides the template model; the later calls work on the part kept in _skin.
 * Stun, dissolve and fill run the base class first and then repeat the effect on the boss
 * renderer. Without a catalogue entry _skin stays empty and the template's model is not hidden.
 */
#include "skins/renderers/HeroicSkinMeshRenderer.h"

#include "core/contracts/IEnemy.h"
#include "core/contracts/IKillable.h"
#include "core/scene/Data.h"
#include "core/settings/GlobalSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace Game::Skins {

std::string ClassicBossName() { return GlobalSettings::TryGetHeroicSkin().value_or("heavy"); }

std::shared_ptr<const HeroicSkinConfig> LoadBossCatalogue() {
  if (!Platform::Engine::Exists()) return nullptr;
  return Platform::Engine::Current().GetResources().Load<HeroicSkinConfig>(HeroicSkinConfig::kPath);
}

std::string HeroicSkinMeshRenderer::BossName() const { return ClassicBossName(); }

std::string HeroicCoverSkinMeshRenderer::BossName() const {
  return DataStorage::Data::Preferences().HeroicCustomSkinAdditionalInfo();
}

void HeroicSkinMeshRenderer::Init() {
  DissolvableSkinMeshRenderer::Init();
  _config = LoadBossCatalogue();
  _skinInfo = _config ? _config->TryGetSkinInfo(BossName()) : nullptr;
  if (!_skinInfo) return;
  Platform::Transform* parent = SkinParent();
  if (Platform::Transform* enemy = parent ? parent->Parent() : nullptr) {
    // The scale is set, not multiplied: an entry scale of 1.5 gives (1.5, 1.5, 1.5) whatever the
    // enemy had before, so a repeated Init cannot compound it.
    enemy->SetLocalScale(Platform::Vector3(1, 1, 1) * _skinInfo->Scale());
    if (auto* killable = enemy->GetGameObject().GetComponent<IKillable>())
      killable->SetHealthBarHeight(_skinInfo->HealthBarPositionY());
    if (auto* boss = enemy->GetGameObject().GetComponent<IEnemy>()) boss->SetExclamationPosY(_skinInfo->ExclamationPositionY);
  }
  _skin = Looks::CreatePart(_skinInfo->SkinPrefab(), parent, _bonesDictionary, "HeroicSkinMeshRenderer");
  InitAdditionalSkinInfo(_skin.Object);
  HideTemplateModel();
}

void HeroicSkinMeshRenderer::Hide() {
  if (_skin.Object) _skin.Object->SetActive(false);
}

void HeroicSkinMeshRenderer::Show() {
  if (_skin.Object) _skin.Object->SetActive(true);
}

void HeroicSkinMeshRenderer::StunEnableEffect() {
  DissolvableSkinMeshRenderer::StunEnableEffect();
  WriteStun(_skin.Renderer, true);
}

void HeroicSkinMeshRenderer::StunDisableEffect() {
  DissolvableSkinMeshRenderer::StunDisableEffect();
  WriteStun(_skin.Renderer, false);
}

void HeroicSkinMeshRenderer::DeathEffect(std::shared_ptr<const Platform::Material> deathMaterial, float deathTime,
                                         const Platform::Vector3& point, const Platform::Color& targetColor) {
  // Tested before the base call, so a second death during a running dissolve restarts neither the
  // base effect nor the one on the boss skin.
  if (IsDissolving()) return;
  DissolvableSkinMeshRenderer::DeathEffect(std::move(deathMaterial), deathTime, point, targetColor);
  StartDissolveOn(_skin.Renderer);
}

void HeroicSkinMeshRenderer::DeathUpdate() {
  DissolvableSkinMeshRenderer::DeathUpdate();
  WriteFill(_skin.Renderer);
}

void HeroicCoverSkinMeshRenderer::DeathEffect(const PlayerBulletEffect* effects, const Platform::Vector3& position) {
  DissolvableSkinMeshRenderer::DeathEffect(effects, position);
  // Null effects, a death without a bullet, still flash; only a bullet with its own death look
  // skips it.
  if (effects && effects->IsCustomDeath) return;
  Flash({_skin.Renderer, nullptr, nullptr});
}

}  // namespace Game::Skins
