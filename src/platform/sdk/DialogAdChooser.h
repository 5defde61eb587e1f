#pragma once
// The window's ad chooser: a rewarded video opens a small dialog in which the
// player picks how it ends. Availability still follows the setting, so
// "unavailable" means no ads in the window too; interstitials need no answer.
#include "platform/engine/Object.h"
#include "platform/sdk/AdChooser.h"
#include "platform/ui/ChoiceDialog.h"

namespace Platform {

inline constexpr const char* kRewardedWatchLabel = "Watch to the end";
inline constexpr const char* kRewardedCloseLabel = "Close early";

class DialogAdChooser final : public IAdChooser {
 public:
  explicit DialogAdChooser(AdsMode mode) : _available(mode != AdsMode::Unavailable) {}
  [[nodiscard]] bool IsRewardedAvailable(const std::string&) const override { return _available; }
  [[nodiscard]] bool IsInterstitialAvailable(const std::string&) const override { return _available; }
  // Answers when the player clicks a button: true for "Watch to the end";
  // false for "Close early" and when the dialog goes away unanswered.
  void ChooseRewarded(const std::string& placement, std::function<void(bool watched)> answer) override;
  // The dialog of the last request (empty once it has gone).
  [[nodiscard]] Handle<ChoiceDialog> Dialog() const noexcept { return _dialog; }

 private:
  bool _available;
  Handle<ChoiceDialog> _dialog;
};

}  // namespace Platform
