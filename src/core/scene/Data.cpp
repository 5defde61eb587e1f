/*
 * Keeps the level data in one function-local object that the accessors reach through Get. Init
 * sets the level state first because the other parts depend on its mode, and DeInit resets it
 * last.
 */
#include "core/scene/Data.h"

#include <memory>

#include "core/scene/SceneSwitches.h"

namespace Game::DataStorage {

namespace {

struct Root {
  DataStorage::LevelState levelState;
  DataStorage::SceneLinks sceneLinks;
  DataStorage::Configs configs;
  DataStorage::Session session;
  PlayerPreferences preferences;
  std::unique_ptr<CoverData> cover;
};

Root& Get() {
  static Root root;
  // Checked on each access, so the debug overrides are cleared before the caller gets a reference
  // to any part.
  if (PlayerPreferences::TakeClearAgain()) root.preferences.ClearDebugOverrides();
  return root;
}

}  // namespace

void Data::Init() {
  Root& r = Get();
  r.levelState.InitLevel();
  // InitLevel may have just changed the mode, so reading it earlier would give the previous
  // level's.
  r.sceneLinks.Init(r.levelState.Mode, SceneSwitches::LowEffects());
  if (r.levelState.Mode == GameMode::Cover) r.cover = std::make_unique<CoverData>();
}

void Data::DeInit() {
  Root& r = Get();
  if (r.levelState.Mode == GameMode::Cover) r.cover.reset();
  r.configs.DeInit();
  r.sceneLinks.DeInit();
  r.levelState.DeInitLevel();
}

DataStorage::LevelState& Data::LevelState() { return Get().levelState; }
DataStorage::SceneLinks& Data::SceneLinks() { return Get().sceneLinks; }
DataStorage::Configs& Data::Configs() { return Get().configs; }
DataStorage::Session& Data::Session() { return Get().session; }
PlayerPreferences& Data::Preferences() { return Get().preferences; }
CoverData* Data::Cover() { return Get().cover.get(); }

void Configs::DeInit() {
  _shootModeConfig.Forget();
  // The callbacks stay in the list and run again at each later DeInit, which is why one
  // registration is enough.
  for (auto& forget : _forgetOnDeInit) forget();
}

}  // namespace Game::DataStorage
