/*
 * Builds a head, body and legs from the templates a parts source supplies and carries stun and
 * dissolve over to them. The base class keeps the death state and the progress; the overrides here
 * call it first and then repeat its write on each part. The source has to be set before Init.
 */
#include "skins/renderers/EnemyPartsSkinMeshRenderer.h"

#include "platform/engine/Log.h"

namespace Game::Skins {

void EnemyPartsSkinMeshRenderer::Init() {
  DissolvableSkinMeshRenderer::Init();
  auto* source = _source.Get();
  // Without a source no part is built and the template model is left showing.
  if (!source) {
    Platform::Log::Error("{}: no parts source", Name());
    return;
  }
  const char* who = "EnemyPartsSkinMeshRenderer";
  _head = Looks::CreatePart(source->GetHeadPrefab(), SkinParent(), _bonesDictionary, who);
  // Order matters: each part that carries rim info replaces the previous rim. With sizes 0.2 on
  // the head and 0.5 on the legs, all parts are stunned with 0.5.
  InitAdditionalSkinInfo(_head.Object);
  _body = Looks::CreatePart(source->GetBodyPrefab(), SkinParent(), _bonesDictionary, who);
  InitAdditionalSkinInfo(_body.Object);
  _legs = Looks::CreatePart(source->GetLegsPrefab(), SkinParent(), _bonesDictionary, who);
  InitAdditionalSkinInfo(_legs.Object);
  HideTemplateModel();
}

void EnemyPartsSkinMeshRenderer::Hide() {
  for (auto* p : {&_head, &_body, &_legs})
    if (p->Object) p->Object->SetActive(false);
}

void EnemyPartsSkinMeshRenderer::Show() {
  for (auto* p : {&_head, &_body, &_legs})
    if (p->Object) p->Object->SetActive(true);
}

// Lasts only until the next Show, which activates all three parts again.
void EnemyPartsSkinMeshRenderer::HideHead() {
  if (_head.Object) _head.Object->SetActive(false);
}

void EnemyPartsSkinMeshRenderer::StunEnableEffect() {
  DissolvableSkinMeshRenderer::StunEnableEffect();
  for (auto* r : PartRenderers()) WriteStun(r, true);
}

void EnemyPartsSkinMeshRenderer::StunDisableEffect() {
  DissolvableSkinMeshRenderer::StunDisableEffect();
  for (auto* r : PartRenderers()) WriteStun(r, false);
}

void EnemyPartsSkinMeshRenderer::DeathEffect(std::shared_ptr<const Platform::Material> deathMaterial, float deathTime,
                                             const Platform::Vector3& point, const Platform::Color& targetColor) {
  // A repeated death must stop here, or the parts would jump back to fill 0 while the shared
  // progress runs on.
  if (IsDissolving()) return;
  DissolvableSkinMeshRenderer::DeathEffect(std::move(deathMaterial), deathTime, point, targetColor);
  // Taken before the loop puts the death material on the body.
  std::string bodyTexture = _body.Renderer ? Looks::MainTexture(*_body.Renderer) : std::string();
  for (auto* r : PartRenderers()) StartDissolveOn(r, &bodyTexture);
}

void EnemyPartsSkinMeshRenderer::DeathUpdate() {
  DissolvableSkinMeshRenderer::DeathUpdate();
  // Also runs on the step that ends the dissolve, so the parts receive the final fill too.
  for (auto* r : PartRenderers()) WriteFill(r);
}

}  // namespace Game::Skins
