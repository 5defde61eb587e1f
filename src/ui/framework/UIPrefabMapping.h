#pragma once
// Which template each screen id and header widget id is built from, read from
// "Configs/UiPrefabMapping":
//
//   {"mapping":    [{"type": "MainMenu", "prefab": "Assets/Resources/UI/Screens/MainMenu.prefab"}],
//    "components": [{"type": "Money",    "prefab": "Assets/Resources/UI/Widgets/Money.prefab"}],
//    "preloaded":  [{"type": "LevelBar", "prefab": "UI/Screens/LevelBar"}]}
//
// "type" is the id's name or number. A mapping or component prefab is a link
// by project path, loaded when first shown; a preloaded prefab is the
// template's own resource path, held by the asset. Each list may be missing
// (empty). Records that name an unknown id or no template are logged with the
// file and the record and skipped; a document that is not an object gives an
// empty mapping.
#include <nlohmann/json.hpp>
#include <vector>

#include "core/links/ObjectLink.h"
#include "core/types/UIScreens.h"
#include "platform/engine/Scenes.h"

namespace UI {

struct SinglePrefabMapping {
  Game::UIScreens type = Game::UIScreens::LevelBar;
  ChunkSaveSystem::GameObjectLink prefab;
};

struct SingleComponentMapping {
  Game::UIComponents type = Game::UIComponents::Money;
  ChunkSaveSystem::GameObjectLink prefab;
};

struct SinglePreloadedObjectMapping {
  Game::UIScreens type = Game::UIScreens::LevelBar;
  Platform::Template prefab;
};

struct UIPrefabMapping {
  static inline constexpr const char* kResourcePath = "Configs/UiPrefabMapping";
  std::vector<SinglePrefabMapping> mapping;
  std::vector<SingleComponentMapping> components;
  std::vector<SinglePreloadedObjectMapping> preloaded;
};

void from_json(const nlohmann::json& doc, UIPrefabMapping& out);

}  // namespace UI
