/*
 * Runs the stun rim, the custom-death dissolve and the death flash for a skin's renderers. A
 * bullet effect with a custom death is turned into a material, duration, local point and colour,
 * which are stored and written to the renderer; DeathUpdate then raises the fill on each timer
 * tick until it reaches 1. Subclasses extend the virtual steps to their own part models and share
 * the one progress value kept here. Init must run before a stun ends, because it reads the rim to
 * restore.
 */
#include "skins/renderers/DissolvableSkinMeshRenderer.h"

#include <algorithm>

#include "core/services/LevelServices.h"
#include "core/time/Timer.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tweens.h"
#include "skins/catalogs/MotionConfig.h"
#include "skins/links/CharacterSkinLink.h"

namespace Game::Skins {

void DissolvableSkinMeshRenderer::Init() {
  BaseSkinMeshRenderer::Init();
  // The material's rim, not the block's: the block may hold a look already.
  if (auto* r = _renderer.Get()) _normalRim = Looks::MaterialRim(r->material.get());
}

void DissolvableSkinMeshRenderer::Hide() {
  if (auto* r = _renderer.Get()) r->SetEnabled(false);
}

void DissolvableSkinMeshRenderer::Show() {
  if (auto* r = _renderer.Get()) r->SetEnabled(true);
}

// Deactivates the whole object, not just the renderer as Hide does, so a later Show of this class
// does not bring the model back.
void DissolvableSkinMeshRenderer::HideTemplateModel() {
  if (auto* r = _renderer.Get()) r->GetGameObject().SetActive(false);
}

// A model without the info component leaves the current rim as it is; with several models, the
// last one carrying it wins.
void DissolvableSkinMeshRenderer::InitAdditionalSkinInfo(Platform::GameObject* skinObject) {
  if (!skinObject) return;
  if (auto* info = skinObject->GetComponentInChildren<AdditionalSkinMeshInfo>(true))
    _stunRim = {info->StunRimSize, info->StunRimColor};
}

void DissolvableSkinMeshRenderer::WriteStun(Platform::SkinnedMeshRenderer* renderer, bool stunned) const {
  Looks::WriteRim(renderer, stunned ? _stunRim : _normalRim);
}

void DissolvableSkinMeshRenderer::StunEnableEffect() { WriteStun(_renderer.Get(), true); }
void DissolvableSkinMeshRenderer::StunDisableEffect() { WriteStun(_renderer.Get(), false); }

void DissolvableSkinMeshRenderer::DeathEffect(const PlayerBulletEffect* effects, const Platform::Vector3& position) {
  if (!effects || !effects->IsCustomDeath) return;
  Platform::Transform* root = SkinRoot();
  // Without a skeleton root the world position is passed on unconverted.
  Platform::Vector3 local = root ? root->InverseTransformPoint(position) : position;
  // Virtual call: a subclass that overrides this overload adds its own parts to the dissolve.
  DeathEffect(effects->GetDeathMaterial(), effects->DeathTime, local, effects->TargetColor);
}

void DissolvableSkinMeshRenderer::StartDissolveOn(Platform::SkinnedMeshRenderer* renderer, const std::string* texture) {
  if (!renderer) return;
  // Read before the material is replaced, so that the look being dissolved is the renderer's own
  // and not the death material's.
  std::string own = Looks::MainTexture(*renderer);
  if (_deathMaterial) renderer->material = _deathMaterial;
  Platform::PropertyBlock& block = renderer->properties;
  block.SetFloat(Looks::kFill, 0);
  block.SetVector(Looks::kPoint, _deathPoint);
  // The death material is shared between renderers, so what differs for each one goes into its
  // block.
  block.SetTexture(Looks::kMainTex, texture ? *texture : own);
  block.SetColor(Looks::kFinalColor, _deathColor);
}

void DissolvableSkinMeshRenderer::DeathEffect(std::shared_ptr<const Platform::Material> deathMaterial,
                                              float deathTime, const Platform::Vector3& point,
                                              const Platform::Color& targetColor) {
  if (_dissolving) return;  // a character dies once
  _deathProgress = 0;
  // A death time that is not positive dissolves within one step.
  _deathSpeed = deathTime > 0 ? 1.0f / deathTime : 1e9f;
  _deathMaterial = std::move(deathMaterial);
  _deathPoint = Platform::Vector4(point, 0);
  _deathColor = targetColor;
  StartDissolveOn(_renderer.Get());
  // The starting look is already written at this point; without a timer it stays at fill 0 and the
  // dissolving flag remains false.
  Timer* timer = LevelServices::Timer();
  if (!timer) {
    Platform::Log::Warning("{}: no level timer; the dissolve does not run", Name());
    return;
  }
  _dissolving = true;
  // The member pointer names a virtual method, so each tick runs the subclass's DeathUpdate.
  timer->AddUpdateListener(*this, &DissolvableSkinMeshRenderer::DeathUpdate);
}

void DissolvableSkinMeshRenderer::WriteFill(Platform::SkinnedMeshRenderer* renderer) const {
  if (renderer) renderer->properties.SetFloat(Looks::kFill, _deathProgress);
}

void DissolvableSkinMeshRenderer::DeathUpdate() {
  // A death time of 2 s gives a speed of 0.5, so a step of 0.02 s adds 0.01. The sum is not
  // clamped: the last fill written may be slightly above 1.
  _deathProgress += Platform::Time::UnscaledDeltaTime() * _deathSpeed;
  WriteFill(_renderer.Get());
  if (_deathProgress >= 1) {
    _dissolving = false;
    if (Timer* timer = LevelServices::Timer())
      timer->RemoveUpdateListener(*this, &DissolvableSkinMeshRenderer::DeathUpdate);
  }
}

void DissolvableSkinMeshRenderer::Flash(std::array<Platform::SkinnedMeshRenderer*, 3> renderers) {
  // The sequence outlives this call, so the closure holds handles instead of raw pointers. Empty
  // entries are skipped, which lets callers with fewer than three renderers pass null.
  std::array<Platform::Handle<Platform::SkinnedMeshRenderer>, 3> handles{renderers[0], renderers[1], renderers[2]};
  auto write = [handles](const float& value) {
    float power = std::clamp(value, 0.0f, 1.0f);
    for (const auto& h : handles)
      if (auto* r = h.Get()) r->properties.SetFloat(Looks::kPlaneColorPower, power);
  };
  const MotionConfig& motion = MotionConfigWrapper::Instance().Config();
  Platform::Sequence sequence = Platform::Tweens::CreateSequence();
  sequence.SetUpdate(Platform::UpdateType::Manual);
  sequence.Append(Platform::Tweens::Value(0.0f, 1.0f, motion.TerroristColorTimeIn, write));
  // With times of 0.2, 1 and 0.5 s the flash ends after 1.7 s; without the way out, the power
  // stays at 1 after the first 0.2 s.
  if (motion.UseTerroristColorOut) {
    sequence.AppendInterval(motion.TerroristColorTimeStay);
    sequence.Append(Platform::Tweens::Value(1.0f, 0.0f, motion.TerroristColorTimeOut, write));
  }
}

}  // namespace Game::Skins
