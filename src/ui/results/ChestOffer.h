#pragma once
// The chest offers of the win screen: a row of chests that appear one after
// the other; the first opens for free, each further one after a rewarded
// video; a chest pays its content when its opening animation reaches the
// reward moment. The boss variant shows a blue or a golden set.
#include <memory>
#include <string>
#include <vector>

#include "core/events/HandlerList.h"
#include "platform/animation/AnimationEvent.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/framework/ButtonNoThanks.h"
#include "ui/framework/SimpleRewardedButtonHandler.h"
#include "ui/results/ChestRewardLogic.h"

namespace UI {
class WinScreen;
namespace Elements {
class IngameCoinsHeader;
}
}  // namespace UI

namespace UI::WinScreenElements {

// On each chest's animator object: relays the opening animation's reward moment.
class ChestAnimationEventsListener final : public Platform::Component, public Platform::IAnimationEventReceiver {
 public:
  ChestAnimationEventsListener() { SetFrameHooks(0); }
  static inline constexpr const char* kEvent = "ShowRewardEvent";
  Game::HandlerList<> OnShowReward;
  void ShowRewardEvent() { OnShowReward.Invoke(); }
  void OnAnimationEvent(Platform::Animator&, const Platform::AnimationEvent& event) override {
    if (event.functionName == kEvent) ShowRewardEvent();
  }
};

class ChestOffer : public Platform::Component {
 public:
  ChestOffer() { SetFrameHooks(0); }
  static inline constexpr const char* kTextBestOffer = "Best Prize:";
  static inline constexpr float kChestAppearDelay = 0.2f;  // seconds of real time

  Platform::Handle<ButtonNoThanks> _continueButton;
  Platform::Handle<Platform::Text> _bestOfferTitle;
  Platform::Handle<Platform::GameObject> _bestOfferIcon;
  std::vector<Platform::Handle<Platform::GameObject>> _chests;
  std::vector<Platform::Handle<Platform::Button>> _openFreeButtons;
  std::vector<Platform::Handle<SimpleRewardedButtonHandler>> _rewardedButtons;
  std::vector<Platform::Handle<Platform::GameObject>> _completeMarks;
  std::vector<Platform::Handle<Platform::Animator>> _chestAnimators;
  Platform::Handle<Platform::Animator> _screenAnimator;

  Game::HandlerList<> Finished;

  // An empty or malformed table ends the offer at once.
  virtual void Init(WinScreen& screen, Elements::IngameCoinsHeader* moneyHeader, const std::string& rewardsConfigJson);
  void OnChestOpenedFree(int chestIndex);
  void OnContinueButton();
  void OnDestroy() override;

  [[nodiscard]] const ChestRewardLogic* RewardLogic() const { return _rewardLogic.get(); }
  [[nodiscard]] const std::vector<int>& SelectedChests() const noexcept { return _selectedChests; }
  [[nodiscard]] bool HasEnded() const noexcept { return _ended; }

 protected:
  virtual void PlayBestRewardEffects(int /*chestIndex*/) {}
  [[nodiscard]] virtual std::string GetChestsAdsPlacement() const { return "ad_rewarded_winscreen_chest"; }

 private:
  struct Pending {
    int chest;
    bool best;
    Game::Handler<> handler;
  };
  void OpenChest(int chestIndex);
  void OnRewardMoment(int chestIndex, bool best);
  void HandleDefaultReward(int chestIndex, const std::string& rewardType, int amount);
  void ShowBestReward(int chestIndex, int value);
  void Finish();
  Platform::Routine Appear();
  [[nodiscard]] Platform::GameObject* ChestChild(int chestIndex, const char* name) const;

  std::unique_ptr<ChestRewardLogic> _rewardLogic;
  std::vector<int> _selectedChests;
  std::vector<Pending> _pending;
  Platform::Handle<WinScreen> _parentScreen;
  Platform::Handle<Platform::GameObject> _moneyHeader;
  bool _ended = false;
};

class BossChestOffer final : public ChestOffer {
 public:
  std::vector<Platform::Handle<Platform::Animator>> _blueChests;
  std::vector<Platform::Handle<Platform::Animator>> _goldenChests;
  std::vector<Platform::Handle<Platform::GameObject>> _starParticles;

  // Plays the golden set on a golden level, else the blue one; the chests of
  // that set (each the object of its animator) show and pay the rewards.
  void Init(WinScreen& screen, Elements::IngameCoinsHeader* moneyHeader, const std::string& rewardsConfigJson,
            bool isGoldenLevel);

 protected:
  void PlayBestRewardEffects(int chestIndex) override;
  [[nodiscard]] std::string GetChestsAdsPlacement() const override { return "ad_rewarded_winscreen_boss_chest"; }
};

}  // namespace UI::WinScreenElements
