#pragma once
// A modal screen: it deactivates every screen shown beneath it and turns the
// music down while open; closing it activates them again and restores the
// music. Closes on the back key.
#include "ui/framework/BaseScreen.h"

namespace UI {

class PopupScreen : public BaseScreen {
 public:
  void Show() override;

 private:
  void OnPopupClosed(BaseScreen& screen);
  void OnMusicRestore(BaseScreen& screen);
};

// Tweens the main theme's mixer level on unscaled time (popups open while
// the game is paused).
void TweenMainThemeVolume(bool quiet);

}  // namespace UI
