/*
 * Builds one body part from a catalogue entry, hides the template's model and plays the death on
 * that body. A custom death dissolves it together with the base class's renderer; another death
 * flashes it and then calls AfterDeathEffect, where subclasses swap in halves or schedule a hide.
 * Init must run first, since the other methods work on the part it creates.
 */
#include "skins/renderers/ConfigurableSkinMeshRenderer.h"

#include "core/services/LevelServices.h"
#include "core/settings/GlobalSettings.h"
#include "core/time/Timer.h"
#include "platform/engine/Log.h"
#include "skins/catalogs/SkinCatalogs.h"

namespace Game::Skins {

void ConfigurableSkinMeshRenderer::Init() {
  DissolvableSkinMeshRenderer::Init();
  _catalogue = SkinCatalogs::SkinPrefabConfig();
  auto* source = _source.Get();
  _data = source ? source->GetData() : nullptr;
  // Without an entry no part is made and the template model stays in view, because
  // HideTemplateModel is not reached.
  if (!_data) {
    Platform::Log::Error("{}: no configurable skin entry to build", Name());
    return;
  }
  _body = Looks::CreatePart(_data->Prefab.Load(), SkinParent(), _bonesDictionary, "ConfigurableSkinMeshRenderer");
  InitAdditionalSkinInfo(_body.Object);
  HideTemplateModel();
}

void ConfigurableSkinMeshRenderer::Hide() {
  if (_body.Object) _body.Object->SetActive(false);
}

void ConfigurableSkinMeshRenderer::Show() {
  if (_body.Object) _body.Object->SetActive(true);
}

void ConfigurableSkinMeshRenderer::DeathEffect(const PlayerBulletEffect* effects, const Platform::Vector3& position) {
  // For a custom death this call reaches the four-argument override below through virtual
  // dispatch, which includes the body. Null effects count as an ordinary death and go on to the
  // flash.
  DissolvableSkinMeshRenderer::DeathEffect(effects, position);
  if (effects && effects->IsCustomDeath) return;
  Flash({_body.Renderer, nullptr, nullptr});
  AfterDeathEffect();
}

void ConfigurableSkinMeshRenderer::StunEnableEffect() {
  DissolvableSkinMeshRenderer::StunEnableEffect();
  WriteStun(_body.Renderer, true);
}

void ConfigurableSkinMeshRenderer::StunDisableEffect() {
  DissolvableSkinMeshRenderer::StunDisableEffect();
  WriteStun(_body.Renderer, false);
}

void ConfigurableSkinMeshRenderer::DeathEffect(std::shared_ptr<const Platform::Material> deathMaterial,
                                               float deathTime, const Platform::Vector3& point,
                                               const Platform::Color& targetColor) {
  // The base has the same guard but cannot report that it refused; without this check a second
  // death would reset the body's fill to 0 in mid-dissolve.
  if (IsDissolving()) return;
  DissolvableSkinMeshRenderer::DeathEffect(std::move(deathMaterial), deathTime, point, targetColor);
  // Comes after the base call, which stores the death material, point and colour used here.
  StartDissolveOn(_body.Renderer);
}

void ConfigurableSkinMeshRenderer::DeathUpdate() {
  DissolvableSkinMeshRenderer::DeathUpdate();
  WriteFill(_body.Renderer);
}

void BeanSkinMeshRenderer::Init() {
  ConfigurableSkinMeshRenderer::Init();
  if (!_data) return;
  std::string wanted = _data->Prefab.GetName() + " Half";
  for (const auto& tpl : _halfPrefabs) {
    // Keeps what follows the last slash, or the whole path if there is none: "Parts/Bean Half"
    // gives "Bean Half", the name wanted for an entry called "Bean".
    std::string name = tpl.path.substr(tpl.path.rfind('/') == std::string::npos ? 0 : tpl.path.rfind('/') + 1);
    if (name != wanted) continue;
    _half = Looks::CreatePart(tpl, SkinParent(), _bonesDictionary, "BeanSkinMeshRenderer");
    InitAdditionalSkinInfo(_half.Object);
    if (_half.Object) _half.Object->SetActive(false);
  }
  if (!_half.Object) Platform::Log::Error("{}: no half template named {}", Name(), wanted);
}

void BeanSkinMeshRenderer::AfterDeathEffect() {
  if (!GlobalSettings::CanInstantiateBlood()) return;
  Hide();
  if (_half.Object) _half.Object->SetActive(true);
}

void BlockySkinMeshRenderer::AfterDeathEffect() {
  if (!GlobalSettings::CanInstantiateBlood()) return;
  // Without a level timer no hide is scheduled and the body stays visible.
  if (Timer* timer = LevelServices::Timer()) timer->AddDelayListener(*this, &BlockySkinMeshRenderer::HideNow, _deathDelay);
}

}  // namespace Game::Skins
