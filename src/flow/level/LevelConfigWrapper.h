#pragma once
// Turns a level number into its level type and its pattern configuration,
// over the levels configuration asset "Configs/Levels/<levels_config_path>"
// (loaded once per run). Also owns the one-play world switch of overridden
// and cottage levels.
#include <cstdint>
#include <memory>
#include <optional>

#include "core/configs/TuningAssets.h"
#include "core/levels/LevelChoice.h"
#include "core/levels/LevelPatterns.h"
#include "core/levels/StagePosition.h"

namespace Game {

class LevelConfigWrapper final : public ILevelChoice {
 public:
  static LevelConfigWrapper& Instance();
  // Forget the loaded asset (tests only: the next Instance() loads again).
  static void ResetForTests();

  // None when the asset is missing or unreadable (logged at load).
  [[nodiscard]] const std::shared_ptr<const Configs::LevelsConfig>& GetLevelsConfig() const noexcept { return _levelsConfig; }
  [[nodiscard]] int32_t GetTutorialPatternsCount() const;
  [[nodiscard]] std::shared_ptr<const TutorialPatternsConfig> GetTutorialLevel(int32_t level) override;
  // May switch the current world for this play. None only when the random or
  // tutorial configuration is needed and the asset is missing.
  [[nodiscard]] std::optional<LevelPatterns> GetPatterns(int32_t level);
  // Until a "CoverMode" scene exists a cover level is played as a classic
  // one: it reads Simple here (logged once a run) and an overridden cover
  // level takes the classic patterns.
  [[nodiscard]] LevelType GetLevelType(int32_t level, bool isPrev) override;
  [[nodiscard]] static bool CoverLevelsPlayable();
  // The level type with cover levels shown as hostage levels.
  [[nodiscard]] LevelType GetVisualLevelType(int32_t level);
  // Restores the world saved by an override, if any.
  static void ClearOverrideWorld();
  // Analytics asks for level types through this wrapper from now on.
  static void InstallAnalyticsQuery();
  // 0-based position of a level in its stage: levels 1..L take 0..L-1.
  [[nodiscard]] static int StagePosition(int level, int levelsOnStage) { return Stage::Position(level, levelsOnStage); }

  static constexpr const char* kFolder = "Configs/Levels/";

 private:
  LevelConfigWrapper();
  void LoadLevelConfig();
  [[nodiscard]] LevelType PlannedLevelType(int32_t level, bool isPrev);
  // Saves the current world and plays this one for one play.
  static void OverrideWorld(const std::string& world);

  std::shared_ptr<const Configs::LevelsConfig> _levelsConfig;
  bool _coverAsClassicLogged = false;
};

// Installs the wrapper as core's level choice (start-up).
void InstallLevelChoice();

}  // namespace Game
