#pragma once
// Per-level overrides of the level plan from the remote table
// "overridden_levels", parsed once per process into pattern configurations.
#include <map>
#include <memory>
#include <string>

namespace Game {
class TutorialPatternsConfig;
}

namespace Game::Configs {

class OverriddenLevelsConfig final {
 public:
  static OverriddenLevelsConfig& Instance();
  // The configuration of that level, or none.
  [[nodiscard]] std::shared_ptr<TutorialPatternsConfig> GetPatternsConfig(int level) const;
  static void ResetForTests();

 private:
  OverriddenLevelsConfig();
  std::map<int, std::shared_ptr<TutorialPatternsConfig>> _levelsDict;
};

}  // namespace Game::Configs
