/*
 * Dresses a character in three separately replaceable part models. Init asks the source for head,
 * body and legs and passes each to SetSkin, which picks the slot by the part's type, so a swap
 * during the game takes the same path as the first build. The source has to be set before Init,
 * which reads it once.
 */
#include "skins/renderers/PlayerSkinMeshRenderer.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "skins/links/CharacterSkinLink.h"

namespace Game::Skins {

using SkinType = Configs::CharacterCustomizationConfig::SkinType;

void PlayerSkinMeshRenderer::Init() {
  BaseSkinMeshRenderer::Init();
  auto* source = _skinSource.Get();
  if (!source) {
    Platform::Log::Error("{}: no outfit source", Name());
    return;
  }
  for (const OutfitPart& part : {source->GetHead(), source->GetBody(), source->GetLegs()}) {
    // A part the source cannot give is logged and skipped, and the others are still built.
    if (part) SetSkin(*part);
    else Platform::Log::Error("{}: the outfit source gave no part", Name());
  }
}

void PlayerSkinMeshRenderer::SetSkin(const Configs::CharacterCustomizationConfig::SkinInfo& skinInfo) {
  Platform::Handle<Platform::GameObject>* slot = skinInfo.Type == SkinType::Head   ? &_headObject
                                                 : skinInfo.Type == SkinType::Body ? &_bodyObject
                                                 : skinInfo.Type == SkinType::Legs ? &_legsObject
                                                                                   : nullptr;
  if (!slot) return;
  // The old model goes first, and the slot is overwritten even when CreatePart gives no object, so
  // a failed swap leaves the slot empty.
  if (auto* old = slot->Get()) Platform::Engine::Current().Destroy(old);
  Looks::Part part = Looks::CreatePart(skinInfo.Prefab(), SkinParent(), _bonesDictionary, "PlayerSkinMeshRenderer");
  if (part.Object)
    if (auto* link = part.Object->GetComponentInChildren<CharacterSkinLink>(true)) link->SetMaterial(skinInfo.Material());
  *slot = part.Object;
}

void PlayerSkinMeshRenderer::SetActiveParts(bool active) {
  for (auto* h : {&_headObject, &_bodyObject, &_legsObject})
    if (auto* go = h->Get()) go->SetActive(active);
}

void PlayerSkinMeshRenderer::Hide() { SetActiveParts(false); }
void PlayerSkinMeshRenderer::Show() { SetActiveParts(true); }

}  // namespace Game::Skins
