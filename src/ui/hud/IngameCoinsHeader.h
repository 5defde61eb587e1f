#pragma once
// The coins counter: on every change of the balance the label pops and
// counts from the old balance to the new one.
#include "meta/currency/MoneyAgent.h"
#include "platform/engine/Component.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

namespace UI::Elements {

class IngameCoinsHeader final : public Platform::Component {
 public:
  IngameCoinsHeader() { SetFrameHooks(0); }
  static inline constexpr float kCountTime = 1.2f;   // seconds
  static inline constexpr float kPopTime = 0.15f;    // seconds
  static inline constexpr float kPopFactor = 1.2f;

  Platform::Handle<Platform::Text> coinsCountText;

  // Called by the owning screen when it is shown; until then the label keeps
  // the template's text and nothing is heard.
  void Init();
  void OnDestroy() override;
  [[nodiscard]] bool Counting() const { return _moneyAddTween.IsActive(); }

 private:
  void OnMoneyChanged(const Game::Meta::MoneyAgent::MoneyAmountChangedEvent& e);
  void Write(int value);

  Platform::Vector3 _initialScale{1, 1, 1};
  Platform::Tween _moneyAddTween;
  bool _listening = false;
};

}  // namespace UI::Elements
