#pragma once
// Pays the level's coins on the win screen; its x3 form offers a rewarded
// video that adds twice the amount again. The coins are granted exactly once:
// at the plate's idle state, or when the plate goes without reaching it; the
// win screen owes them until then (MoneyAgent::OweLevelCoins).
#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "ui/framework/SimpleRewardedButtonHandler.h"
#include "ui/hud/FlyingMoney.h"

namespace UI::Elements {
class IngameCoinsHeader;
}

namespace UI::WinScreenElements {

class MoneyPlate final : public Platform::Component {
 public:
  MoneyPlate() { SetFrameHooks(0); }
  static inline constexpr const char* kX3Placement = "ad_rewarded_winscreen_x3";
  static inline constexpr float kDelayBeforeX3Money = 0.2f;  // scaled seconds

  Platform::Handle<Platform::GameObject> _defaultPlate;
  Platform::Handle<Platform::GameObject> _triplePlate;
  Platform::Handle<Platform::Text> _defaultTextField;
  Platform::Handle<Platform::Text> _tripleTextField;
  Platform::Handle<SimpleRewardedButtonHandler> _tripleButton;
  Platform::Handle<Platform::Animator> _plateAnimator;

  void Init(bool isX3, int earnedMoney, Elements::IngameCoinsHeader* moneyHeader);
  // Whether the x3 button should pulse: more than one weapon owned, or too few
  // coins for the first gun of the shop (none in the shop: no pulse).
  [[nodiscard]] static bool ShouldX3Pump();
  void DeInit();
  void OnDestroy() override;
  [[nodiscard]] bool MoneyGranted() const noexcept { return _moneyAmountChanged; }

 private:
  Platform::Routine Pay();
  void OnTripleVideoWatched(bool success);
  [[nodiscard]] Elements::FlyingMoney* Flight(const Platform::Handle<Platform::GameObject>& plate) const;

  int _earnedMoney = 0;
  Platform::Handle<Platform::GameObject> _activePlate;
  bool _moneyAmountChanged = false;
  bool _initialised = false;
  bool _subscribed = false;
  Platform::Tween _x3Delay;
};

}  // namespace UI::WinScreenElements
