#pragma once
// Who decides how an ad ends. Headless and in tests the setting decides at
// once; a window may install a chooser that asks the player in a small dialog
// and answers when the player has chosen (any later frame).
#include <functional>
#include <memory>
#include <string>

#include "platform/sdk/TolvKitConfig.h"

namespace Platform {

class IAdChooser {
 public:
  virtual ~IAdChooser() = default;
  [[nodiscard]] virtual bool IsRewardedAvailable(const std::string& placement) const = 0;
  [[nodiscard]] virtual bool IsInterstitialAvailable(const std::string& placement) const = 0;
  // Calls `answer` exactly once with true when the video was watched to the
  // end, false when it was closed early.
  virtual void ChooseRewarded(const std::string& placement, std::function<void(bool watched)> answer) = 0;
};

class SettingsAdChooser final : public IAdChooser {
 public:
  explicit SettingsAdChooser(AdsMode mode) : _mode(mode) {}
  [[nodiscard]] bool IsRewardedAvailable(const std::string&) const override { return _mode != AdsMode::Unavailable; }
  [[nodiscard]] bool IsInterstitialAvailable(const std::string&) const override {
    return _mode != AdsMode::Unavailable;
  }
  void ChooseRewarded(const std::string&, std::function<void(bool)> answer) override {
    answer(_mode == AdsMode::Watch);
  }
  void SetMode(AdsMode mode) { _mode = mode; }
  [[nodiscard]] AdsMode Mode() const noexcept { return _mode; }

 private:
  AdsMode _mode;
};

}  // namespace Platform
