#pragma once
// Starts the scene a level number needs: "CoverMode" for cover levels,
// "GameplayScene" for every other, after a new stage plan when one is due.
// Ignored (logged) while a scene change runs. A scene that does not exist is
// reported ("LevelSceneLoader;Scene_not_exists") and no fade starts.
#include <cstdint>
#include <functional>

namespace Game {

class LevelSceneLoader final {
 public:
  LevelSceneLoader() = delete;
  static constexpr const char* kGameplayScene = "GameplayScene";
  static constexpr const char* kCoverScene = "CoverMode";
  static void LoadLevel(int32_t level, float fade, std::function<void()> onLoaded);
};

}  // namespace Game
