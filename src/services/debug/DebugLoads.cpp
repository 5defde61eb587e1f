/*
 * Routes debug level and scene loads through one replaceable set of functions, created on first
 * use with the game's loaders and kept for the whole run.
 */
#include "services/debug/DebugLoads.h"

#include "core/scene/SceneLoader.h"
#include "flow/level/LevelSceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"

namespace Game::Debug {

namespace {

Loads GameLoads() {
  return Loads{
      [](int32_t level, float fade) { LevelSceneLoader::LoadLevel(level, fade, {}); },
      [](const std::string& scene, float fade) { SceneLoader::Load(scene, fade, {}); },
      [] {
        if (Platform::Engine::Exists()) Platform::Engine::Current().GetResources().UnloadUnusedAssets();
      },
  };
}

}  // namespace

Loads& CurrentLoads() {
  static Loads loads = GameLoads();
  return loads;
}

void SetLoads(Loads loads) {
  // Each empty member gets the game's function, so a test may replace just one, and no empty
  // std::function, which would throw when called, is stored here.
  Loads fallback = GameLoads();
  if (!loads.level) loads.level = fallback.level;
  if (!loads.scene) loads.scene = fallback.scene;
  if (!loads.unloadUnusedAssets) loads.unloadUnusedAssets = fallback.unloadUnusedAssets;
  CurrentLoads() = std::move(loads);
}

void LoadLevel(int32_t level) { CurrentLoads().level(level, kReloadFade); }
void LoadScene(const std::string& scene) { CurrentLoads().scene(scene, kReloadFade); }

}  // namespace Game::Debug
