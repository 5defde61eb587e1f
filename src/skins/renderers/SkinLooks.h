#pragma once
// Shader property names of the skin looks and the part-model builder shared
// by the renderer variants.
#include <string_view>

#include "platform/engine/Scenes.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "skins/roles/BaseSkinMeshRenderer.h"

namespace Game::Skins::Looks {

inline constexpr std::string_view kMainTex = "_MainTex";
inline constexpr std::string_view kFill = "_Fill";
inline constexpr std::string_view kPoint = "_Point";
inline constexpr std::string_view kFinalColor = "_FinalColor";
inline constexpr std::string_view kRimSize = "_RimSize";
inline constexpr std::string_view kRimColor = "_RimColor";
inline constexpr std::string_view kPlaneColorPower = "_PlaneColorPower";

struct Rim {
  float Size = 0.5f;
  Platform::Color Color{0, 0, 0, 0};
};

// A material's own rim: its "_RimSize" and "_RimColor", else the shader's
// defaults (the values of Rim). None for no material.
[[nodiscard]] Rim MaterialRim(const Platform::Material* material);
void WriteRim(Platform::SkinnedMeshRenderer* renderer, const Rim& rim);
// The texture a renderer draws: its block's "_MainTex", else its material's.
[[nodiscard]] std::string MainTexture(const Platform::SkinnedMeshRenderer& renderer);

struct Part {
  Platform::GameObject* Object = nullptr;
  Platform::SkinnedMeshRenderer* Renderer = nullptr;
};
// Creates `tpl` under `parent` and binds its CharacterSkinLinks to `bones`.
// An invalid template or one without a link is logged (naming `who`) and
// gives what could be made.
Part CreatePart(const Platform::Template& tpl, Platform::Transform* parent, const BoneMap& bones, const char* who);

}  // namespace Game::Skins::Looks
