#pragma once
// The static root of what the running level knows: its state, the scene's
// key objects, cached tuning assets, process flags, the preference wrappers
// and, in cover levels, the camera path times. The first five are made once
// per process, on first use, in that order. The scene driver calls Init first
// at scene start and DeInit at scene end.
#include "core/data/PlayerPreferences.h"
#include "core/scene/Configs.h"
#include "core/scene/LevelState.h"
#include "core/scene/SceneLinks.h"
#include "core/scene/Session.h"

namespace Game::DataStorage {

class Data final {
 public:
  Data() = delete;

  // LevelState.InitLevel, then SceneLinks.Init with the level's mode, then
  // the cover data in cover levels.
  static void Init();
  static void DeInit();

  [[nodiscard]] static DataStorage::LevelState& LevelState();
  [[nodiscard]] static DataStorage::SceneLinks& SceneLinks();
  [[nodiscard]] static DataStorage::Configs& Configs();
  [[nodiscard]] static DataStorage::Session& Session();
  [[nodiscard]] static PlayerPreferences& Preferences();
  // Present only between Init and DeInit of a cover level.
  [[nodiscard]] static CoverData* Cover();
};

}  // namespace Game::DataStorage
