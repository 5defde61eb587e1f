#include "skins/renderers/SkinLooks.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "skins/links/CharacterSkinLink.h"

namespace Game::Skins::Looks {

Rim ReadRim(const Platform::SkinnedMeshRenderer& renderer) {
  Rim rim;
  if (auto size = renderer.properties.GetFloat(kRimSize)) rim.Size = *size;
  if (auto color = renderer.properties.GetColor(kRimColor)) rim.Color = *color;
  return rim;
}

void WriteRim(Platform::SkinnedMeshRenderer* renderer, const Rim& rim) {
  if (!renderer) return;
  renderer->properties.SetFloat(kRimSize, rim.Size);
  renderer->properties.SetColor(kRimColor, rim.Color);
}

std::string MainTexture(const Platform::SkinnedMeshRenderer& renderer) {
  if (auto tex = renderer.properties.GetTexture(kMainTex)) return *tex;
  return renderer.material ? renderer.material->texture : std::string();
}

Part CreatePart(const Platform::Template& tpl, Platform::Transform* parent, const BoneMap& bones, const char* who) {
  Part part;
  if (!tpl.Valid()) {
    Platform::Log::Error("{}: a part template is missing", who);
    return part;
  }
  part.Object = Platform::Engine::Current().Instantiate(tpl, parent);
  if (!part.Object) {
    Platform::Log::Error("{}: no template registered as {}", who, tpl.path);
    return part;
  }
  // A part may carry several links (an armored body and its plates); the
  // first one's renderer receives the looks.
  std::vector<CharacterSkinLink*> links;
  part.Object->GetComponentsInChildren(links, true);
  for (CharacterSkinLink* link : links) link->SetBones(bones);
  if (links.empty()) Platform::Log::Error("{}: part {} has no CharacterSkinLink", who, tpl.path);
  else part.Renderer = links.front()->Renderer();
  return part;
}

}  // namespace Game::Skins::Looks
