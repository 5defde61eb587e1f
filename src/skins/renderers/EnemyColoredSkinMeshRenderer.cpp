/*
 * Dresses an enemy in a head, body and legs whose templates are picked by a colour string from the
 * preferences. Init reads the colour through the virtual GetColor, so the heroic variant changes
 * only which preference is used. Hiding, showing, stun and the flash then act on the three parts,
 * skipping objects that were not created when switching visibility.
 */
#include "skins/renderers/EnemyColoredSkinMeshRenderer.h"

#include "core/scene/Data.h"
#include "platform/engine/Log.h"
#include "skins/SkinNames.h"

namespace Game::Skins {

std::string EnemyColoredSkinMeshRenderer::GetColor() const {
  return DataStorage::Data::Preferences().EnemyCustomSkinAdditionalInfo();
}

std::string HeroicColoredSkinMeshRenderer::GetColor() const {
  return DataStorage::Data::Preferences().HeroicCustomSkinAdditionalInfo();
}

void EnemyColoredSkinMeshRenderer::Init() {
  DissolvableSkinMeshRenderer::Init();
  _color = GetColor();
  // The colour becomes part of a template path, so it is checked first. If it is refused, no part
  // is built and the template model stays in view.
  if (!SkinNames::IsSafe(_color, "EnemyColoredSkinMeshRenderer colour")) return;
  const std::string base = "Characters/Parts/Colored cover " + _color;
  const char* who = "EnemyColoredSkinMeshRenderer";
  // A colour of "Red" gives "Characters/Parts/Colored cover Red head".
  _head = Looks::CreatePart({base + " head"}, SkinParent(), _bonesDictionary, who);
  _body = Looks::CreatePart({base + " body"}, SkinParent(), _bonesDictionary, who);
  _legs = Looks::CreatePart({base + " legs"}, SkinParent(), _bonesDictionary, who);
  HideTemplateModel();
}

void EnemyColoredSkinMeshRenderer::Hide() {
  for (auto* p : {&_head, &_body, &_legs})
    if (p->Object) p->Object->SetActive(false);
}

void EnemyColoredSkinMeshRenderer::Show() {
  for (auto* p : {&_head, &_body, &_legs})
    if (p->Object) p->Object->SetActive(true);
}

void EnemyColoredSkinMeshRenderer::DeathEffect(const PlayerBulletEffect* effects, const Platform::Vector3& position) {
  DissolvableSkinMeshRenderer::DeathEffect(effects, position);
  // The base call has handled a custom death by now; only other deaths, null effects included, get
  // the flash.
  if (effects && effects->IsCustomDeath) return;
  Flash({_head.Renderer, _body.Renderer, _legs.Renderer});
}

void EnemyColoredSkinMeshRenderer::StunEnableEffect() {
  DissolvableSkinMeshRenderer::StunEnableEffect();
  for (auto* p : {&_head, &_body, &_legs}) WriteStun(p->Renderer, true);
}

void EnemyColoredSkinMeshRenderer::StunDisableEffect() {
  DissolvableSkinMeshRenderer::StunDisableEffect();
  for (auto* p : {&_head, &_body, &_legs}) WriteStun(p->Renderer, false);
}

}  // namespace Game::Skins
