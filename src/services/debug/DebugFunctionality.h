#pragma once
// The level scene's debug overlay: the chunk-name and difficulty labels for
// testers (drawn by the debug panel, so the scene tree stays as it is) and
// the stage and bonus jumps of the debug menu. Its per-frame step, touch
// check and menu opening do nothing: the cover scene's buttons open the menu.
#include <optional>
#include <string>

namespace Game {

class DebugFunctionality final {
 public:
  // Both labels empty, as at the start of a level scene.
  void Start();

  // To the last level of this stage, or of the next one from a stage's last
  // level; the weapon booster and the bonus state end; reloads.
  void NextStage();
  // To the next bonus level, scanning at most ten stages (regenerating each
  // stage passed); from a stage's last level the scan starts at the next
  // stage. Without a find, the first level of the stage reached. Reloads.
  void NextBonus();

  void UpdateChunkName();
  // Tier, value, win and lose streaks, the step a win adds and a loss takes,
  // the deceleration coefficient; empty before the level starts or while
  // switched off.
  void UpdateDifficultyText();
  // The empty scene, then the assets nobody holds are dropped.
  void ToEmpty();

  void NextLevel(bool /*restart*/) {}
  void FinishLevel(bool /*win*/) {}
  void ShowDebugMenu() {}
  void CheckButtonsInput() {}

  [[nodiscard]] const std::string& ChunkNameText() const noexcept { return _chunkNameText; }
  [[nodiscard]] const std::string& DifficultyText() const noexcept { return _difficultyText; }

  // The readout itself, whatever the switch (empty before the level starts).
  [[nodiscard]] static std::string DifficultyReadout();
  struct ReadoutValues {
    const char* tier;
    float value;
    int winStreak;
    int loseStreak;
    std::optional<float> loseRate;  // none: the weapon is not in the catalogue
    float winMultiplier;
    float loseMultiplier;
    float deceleration;
  };
  [[nodiscard]] static std::string FormatReadout(const ReadoutValues& v);

 private:
  static void EndBoosterAndBonus();

  std::string _chunkNameText;
  std::string _difficultyText;
};

}  // namespace Game
