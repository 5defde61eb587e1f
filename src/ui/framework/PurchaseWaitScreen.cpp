/*
 * Switches between a waiting and a no-connection state, and lets a release close the screen only
 * in the second.
 */
#include "ui/framework/PurchaseWaitScreen.h"

#include "platform/engine/Engine.h"
#include "ui/framework/HandleActive.h"

namespace UI {

void PurchaseWaitScreen::Show() {
  BaseScreen::Show();
  SetActive(_waitState, true);
  SetActive(_noConnectionState, false);
  // The flag is read at click time, so clicks while the purchase still runs do nothing.
  if (auto* b = _blocker.GetAlive()) b->onClick.AddListener([this] {
      if (_waitClickToClose) Close();
    });
}

void PurchaseWaitScreen::SwitchToNoConnectionState() {
  SetActive(_waitState, false);
  SetActive(_noConnectionState, true);
  _waitClickToClose = true;
}

void PurchaseWaitScreen::Update() {
  BaseScreen::Update();
  if (_waitClickToClose && Platform::Engine::Current().GetInput().GetMouseButtonUp(0)) Close();
}

}  // namespace UI
