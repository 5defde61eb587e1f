#pragma once
// The character content built in code: the shared skeleton's skin templates
// for the player, enemies, bosses and hostages, the outfit and terrorist part
// models, boss bodies, configurable skins, the outfit preview and simple
// helicopter models. Colours follow the palette: enemies red (armored ones
// with grey plates), bosses purple, hostages green, the player's outfits blue
// (the outfit materials; the part models themselves are red, as enemies wear
// them). Registration skips paths already taken.
#include <string_view>
#include <vector>

namespace Game::Skins {

// The outfit dummy: a full-body figure carrying a CharacterSkinDummy.
inline constexpr const char* kCharacterDummyTemplate = "UI/CharacterDummy";

class SkinTemplates final {
 public:
  SkinTemplates() = delete;
  static void EnsureRegistered();
  // Animator controllers and the parameters the skin code sets in them.
  struct ControllerUse {
    std::string_view Path;
    std::vector<std::string_view> Parameters;
  };
  [[nodiscard]] static const std::vector<ControllerUse>& Controllers();
};

}  // namespace Game::Skins
