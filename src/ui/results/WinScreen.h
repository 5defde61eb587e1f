#pragma once
// The level-complete screen: coins earned by the level, a header, then a
// chain of optional widgets (event gears plate, boss chests, map, reward
// progress) and a last step: the money plate with one extra step chosen from
// a remote list (x3 video, three chests or the gun shop) or the continue
// button. Every step waits for the previous widget's Finished.
#include <memory>
#include <string>
#include <vector>

#include "core/configs/BonusLevelsConfig.h"
#include "core/events/HandlerList.h"
#include "core/types/LevelType.h"
#include "core/types/WinResultData.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/framework/BaseScreen.h"
#include "ui/hud/GearsHeader.h"
#include "ui/hud/IngameCoinsHeader.h"

namespace UI {

namespace WinScreenElements {
class ChestOffer;
class BossChestOffer;
class WeaponShop;
class MoneyPlate;
class GearsPlate;
class GearsBanner;
class WinScreenHeader;
class Progress;
}  // namespace WinScreenElements

class MapGpsScreen;

class WinScreen final : public BaseScreen {
 public:
  enum class ScreenType { None = 0, GunShop = 1, MoneyX3 = 2, Chests = 3 };
  using Bonus = std::shared_ptr<Game::Configs::BonusLevel>;

  static inline constexpr const char* kContinueText = "winscreen_continue";

  // Template.
  Platform::Handle<WinScreenElements::Progress> _progress;
  Platform::Handle<MapGpsScreen> _mapGps;
  Platform::Handle<WinScreenElements::ChestOffer> _chestOffer;
  Platform::Handle<WinScreenElements::BossChestOffer> _bossChestOffer;
  Platform::Handle<WinScreenElements::WeaponShop> _weaponShop;
  Platform::Handle<WinScreenElements::MoneyPlate> _moneyPlate;
  Platform::Handle<WinScreenElements::GearsPlate> _gearsPlate;
  Platform::Handle<WinScreenElements::GearsBanner> _gearsBanner;
  Platform::Handle<Platform::Button> _continueButton;
  Platform::Handle<Platform::Text> _continueButtonTextField;
  Platform::Handle<Platform::Animator> _continueButtonAnimator;
  Platform::Handle<Platform::GameObject> _moneyParent;
  Platform::Handle<Platform::GameObject> _gearsParent;
  Platform::Handle<WinScreenElements::WinScreenHeader> _header;
  float _delayBetweenElements = 0.3f;  // seconds of real time between steps

  // The widgets' back handlers; the back key calls them, nothing when there is none.
  Game::HandlerList<> OnBackButtonPressed;

  void Show() override;
  void Init(int levelNum, Game::LevelType levelType, const Game::WinResultData& winResultData, Bonus bonus,
            bool isEvent);
  void OnBack() override;
  void OnDestroy() override;
  [[nodiscard]] bool ShouldHideTolvkitBanner() const override { return true; }
  [[nodiscard]] Game::UIScreens GetScreenType() const override { return Game::UIScreens::LevelCompleteScreen; }
  [[nodiscard]] std::vector<std::pair<Game::UIComponents, Platform::GameObject*>> GetUsedComponentsDictionary() override;

  // The rules of the chain, on Var::CurrentLevel and the remote values.
  [[nodiscard]] static int MoneyToAdd(const Game::WinResultData& counts, const Bonus& bonus);
  [[nodiscard]] static bool ShouldShowBossReward();
  [[nodiscard]] static bool IsGoldenBossLevel();
  [[nodiscard]] static bool ShouldShowMap();
  [[nodiscard]] static bool ShouldShowProgress();
  [[nodiscard]] static bool NeedShowGears();
  [[nodiscard]] static ScreenType GetCurrentScreenType();

  [[nodiscard]] int MoneyToAddNow() const noexcept { return _moneyToAdd; }
  [[nodiscard]] Elements::IngameCoinsHeader* MoneyHeader() const { return _moneyHeader.GetAlive(); }
  // The steps run so far, in order ("gears_plate", "boss_chests", "progress", "last").
  [[nodiscard]] const std::vector<std::string>& Steps() const noexcept { return _steps; }
  [[nodiscard]] ScreenType LastStepType() const noexcept { return _lastStepType; }

 private:
  void After(float seconds, void (WinScreen::*step)());
  void InitGearsPlate();
  void OnGearsPlateFinished();
  void InitBossChestOffer();
  void OnBossChestOfferFinished();
  void ContinueAfterBoss();
  void InitMapGps();
  void OnMapGpsFinished();
  void InitRewardProgress();
  void OnProgressFinished();
  void LastStep();
  void InitChestOffer();
  void OnChestOfferFinished();
  void InitWeaponShop();
  void OnGearsOfferUnlocked();
  void OnWeaponShopFinished();
  void ShowContinue();

  Platform::Handle<Elements::IngameCoinsHeader> _moneyHeader;
  Platform::Handle<Elements::GearsHeader> _gearsHeader;
  int _moneyToAdd = 0;
  bool _initDone = false;
  Platform::Tween _stepTween;
  std::vector<std::string> _steps;
  ScreenType _lastStepType = ScreenType::None;
};

}  // namespace UI
