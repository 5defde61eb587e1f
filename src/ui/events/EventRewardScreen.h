#pragma once
// What a completed wave pays, shown and granted at once by the city: the
// outfit part on a 3D preview or the coins, and the gears. The last wave's
// screen says the event is complete.
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/framework/BaseScreen.h"

namespace UI {

class EventRewardScreen final : public BaseScreen {
 public:
  Platform::Handle<Platform::Text> _waveText;
  Platform::Handle<Platform::Text> _descriptionText;
  Platform::Handle<Platform::Button> _continueButton;
  Platform::Handle<Platform::GameObject> _eventCompletedRibbon;
  Platform::Handle<Platform::GameObject> _rewardSlot;
  // One each a wave.
  std::vector<Platform::Handle<Platform::GameObject>> _moneyIcons;
  std::vector<Platform::Handle<Platform::GameObject>> _gearsIcons;
  Platform::Handle<Platform::Text> _gearsCountText;

  void Show() override;
  [[nodiscard]] Game::UIScreens GetScreenType() const override { return Game::UIScreens::EventReward; }

  // Wave `waveNumber` (from 1) is done: shows and grants its reward.
  void Init(int waveNumber, bool isLast);

 private:
  void SetupRewardSlot(int wave);
};

}  // namespace UI
