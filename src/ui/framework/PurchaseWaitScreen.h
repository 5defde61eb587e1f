#pragma once
// Covers the game while a purchase runs; on a failure without a known reason
// it switches to its no-connection state and closes on the next release of a
// touch.
#include "platform/ui/Button.h"
#include "ui/framework/BaseScreen.h"

namespace UI {

class PurchaseWaitScreen final : public BaseScreen {
 public:
  Platform::Handle<Platform::GameObject> _waitState;
  Platform::Handle<Platform::GameObject> _noConnectionState;
  // The full-screen blocker: it takes the touch from gameplay, so the release is heard here.
  Platform::Handle<Platform::Button> _blocker;

  void Show() override;
  void Update() override;
  void SwitchToNoConnectionState();
  [[nodiscard]] Game::UIScreens GetScreenType() const override { return Game::UIScreens::PurchaseWaitScreen; }

 private:
  bool _waitClickToClose = false;
};

}  // namespace UI
