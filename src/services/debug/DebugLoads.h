#pragma once
// Where the debug tools send their scene changes: the game's loaders unless a
// test puts its own in, so a test can count reloads without building scenes.
#include <cstdint>
#include <functional>
#include <string>

namespace Game::Debug {

inline constexpr float kReloadFade = 0.4f;  // seconds, the fade of every debug reload

struct Loads {
  std::function<void(int32_t level, float fade)> level;
  std::function<void(const std::string& scene, float fade)> scene;
  std::function<void()> unloadUnusedAssets;
};

// The loaders in use; SetLoads({}) puts the game's back.
[[nodiscard]] Loads& CurrentLoads();
void SetLoads(Loads loads);

void LoadLevel(int32_t level);
void LoadScene(const std::string& scene);

}  // namespace Game::Debug
