#pragma once
// Chooses a character's skin template by its health type, and hands the
// chosen entry's extra-info string to the template's parts: it writes the
// role's extra-info key before the caller creates the template, and the
// template's sources read it during SkinContainer::Init in the same call.
// Only changed values are written (each write would commit a frame).
//
// Where a name is unknown (or a required entry is missing) the choice falls
// back, with a log line, to the catalogue's "default" entry, then to its first
// entry; only an empty or missing catalogue gives no template.
#include <functional>
#include <string>

#include "platform/engine/Scenes.h"
#include "core/types/KillableTypes.h"

namespace Game::Skins {

class KillableSkinGenerator final {
 public:
  KillableSkinGenerator() = delete;
  [[nodiscard]] static Platform::Template GetSkin(HealthType healthType);
  // The enemy lookup with the classic template in every mode (event dummies).
  [[nodiscard]] static Platform::Template GetSkinPrefabByNameForDummy(const std::string& name);
  // The enemy name chain: event skin, debug override, bonus level, world, remote default.
  [[nodiscard]] static std::string EnemySkinName();

  // The running live event's enemy skin name, asked while an event level is
  // played. The live events sit above the skins and install it at start-up;
  // uninstalled, event levels take the rest of the chain (logged).
  using EventSkinQuery = std::function<std::string()>;
  static void InstallEventSkinQuery(EventSkinQuery query);
};

}  // namespace Game::Skins
