#pragma once
// Where the win screen's reward progress is stored and what its reward is:
// the next outfit part, or at times the next helicopter skin. A full bar stays
// stored while its reward is due; the reward step is taken only when the
// reward is got or turned down, so leaving the screen meanwhile keeps it due.
#include <memory>
#include <string>

#include "core/catalogs/CharacterCustomizationConfig.h"
#include "core/catalogs/HelicopterCustomizationConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tween.h"

namespace UI::WinScreenElements {

class IProgressRewardBehaviour {
 public:
  virtual ~IProgressRewardBehaviour() = default;
  [[nodiscard]] virtual int GetRewardProgressStep() const = 0;
  // At least 1.
  [[nodiscard]] virtual int GetMaxProgressSteps() const = 0;
  virtual void SetRewardProgressStep(int progress) = 0;
  [[nodiscard]] virtual bool HasReward() const = 0;
  virtual void ShowReward(Platform::GameObject& dummyHolder) = 0;
  virtual void GiveReward() = 0;
  virtual void SkipReward() = 0;
  // The step past a reward got or turned down: the next reward's bar starts empty.
  virtual void CompleteReward() = 0;
  [[nodiscard]] virtual std::string GetProgressTitleId() const = 0;
  [[nodiscard]] virtual bool IsHelicopter() const = 0;
};

class NormalProgressBehaviour final : public IProgressRewardBehaviour {
 public:
  explicit NormalProgressBehaviour(Platform::Template dummyPrefab) : _dummyPrefab(std::move(dummyPrefab)) {}
  int GetRewardProgressStep() const override;
  int GetMaxProgressSteps() const override;
  void SetRewardProgressStep(int progress) override;
  bool HasReward() const override;
  void ShowReward(Platform::GameObject& dummyHolder) override;
  void GiveReward() override;
  void SkipReward() override;
  void CompleteReward() override;
  std::string GetProgressTitleId() const override { return "winscreen_newoutfit_title"; }
  bool IsHelicopter() const override { return false; }
  [[nodiscard]] const auto& Reward() const noexcept { return _reward; }

 private:
  Platform::Template _dummyPrefab;
  std::shared_ptr<Game::Configs::CharacterCustomizationConfig::SkinInfo> _reward;
};

class HelicopterProgressBehaviour final : public IProgressRewardBehaviour {
 public:
  ~HelicopterProgressBehaviour() override { _spin.Kill(); }
  int GetRewardProgressStep() const override;
  int GetMaxProgressSteps() const override;
  void SetRewardProgressStep(int progress) override;
  bool HasReward() const override;
  void ShowReward(Platform::GameObject& dummyHolder) override;
  void GiveReward() override;
  void SkipReward() override;
  void CompleteReward() override;
  std::string GetProgressTitleId() const override { return "winscreen_newhelicopter_title"; }
  bool IsHelicopter() const override { return true; }
  [[nodiscard]] const auto& Reward() const noexcept { return _reward; }

 private:
  std::shared_ptr<Game::Configs::HelicopterCustomizationConfig::SkinInfo> _reward;
  Platform::Tween _spin;
};

// Whether this win's progress goes to a helicopter skin.
[[nodiscard]] bool HelicopterTurn();

}  // namespace UI::WinScreenElements
