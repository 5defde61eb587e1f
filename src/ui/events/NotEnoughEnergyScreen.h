#pragma once
// Offered when event energy is short of a level's cost: a rewarded video for
// a little energy, a purchase for a lot, or back to the regular levels. The
// purchase's energy comes with the store's grant; this screen only closes.
#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/framework/PopupScreen.h"
#include "ui/framework/PurchaseWrapper.h"
#include "ui/framework/SimpleRewardedButtonHandler.h"

namespace UI {

class NotEnoughEnergyScreen final : public PopupScreen {
 public:
  static inline constexpr const char* kRewardedPlacement = "ad_rewarded_energy";

  Platform::Handle<Platform::Button> _closeButton;
  Platform::Handle<Platform::Button> _playRegularLevelsButton;
  Platform::Handle<Platform::Text> _freeEnergyText;
  Platform::Handle<Platform::Text> _payedEnergyText;
  Platform::Handle<SimpleRewardedButtonHandler> _freeEnergyButton;
  Platform::Handle<Platform::Button> _payedEnergyButton;
  Platform::Handle<Platform::Text> _payedEnergyButtonText;
  Platform::Handle<Platform::Text> _descriptionText;
  Platform::Handle<Platform::Text> _headerText;

  void Show() override;
  void OnDestroy() override;
  [[nodiscard]] Game::UIScreens GetScreenType() const override { return Game::UIScreens::EventNoEnergy; }

 private:
  void OnVideo(bool success);
  void BuyEnergy();

  std::unique_ptr<PurchaseWrapper> _purchaseWrapper;
};

}  // namespace UI
