/*
 * Reads and writes the shader values of a look and builds the part models that carry them.
 * CreatePart instantiates the template, binds every link to the skeleton's bones and picks the
 * renderer that later effects write to. Callers therefore need a filled bone map first, and must
 * expect a Part whose Object or Renderer is null.
 */
#include "skins/renderers/SkinLooks.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "skins/links/CharacterSkinLink.h"

namespace Game::Skins::Looks {

Rim MaterialRim(const Platform::Material* material) {
  Rim rim;
  if (!material) return rim;
  // Size and colour fall back separately: a material with only a rim size of 0.2 gives 0.2 with
  // the default colour (0, 0, 0, 0).
  if (auto it = material->floats.find(std::string(kRimSize)); it != material->floats.end()) rim.Size = it->second;
  if (auto it = material->colors.find(std::string(kRimColor)); it != material->colors.end()) rim.Color = it->second;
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
  // A model without links is still returned and stays in the scene, with a null Renderer.
  if (links.empty()) Platform::Log::Error("{}: part {} has no CharacterSkinLink", who, tpl.path);
  else part.Renderer = links.front()->Renderer();
  return part;
}

}  // namespace Game::Skins::Looks
