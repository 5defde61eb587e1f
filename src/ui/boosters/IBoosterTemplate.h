#pragma once
// The content of the booster screen for one kind of booster: what it shows
// and what each of the player's choices does.
#include <string>

namespace UI {

class IBoosterTemplate {
 public:
  virtual ~IBoosterTemplate() = default;
  // A watched video or the free button: grant the booster.
  virtual void OnVideoSuccess() = 0;
  virtual void OnCanceled() = 0;
  [[nodiscard]] virtual bool CanBePurchased() const = 0;
  [[nodiscard]] virtual int GetCountForAds() const = 0;
  [[nodiscard]] virtual int GetCountForPurchase() const = 0;
  [[nodiscard]] virtual std::string GetPurchaseId() const = 0;
  // The video button with a count label.
  [[nodiscard]] virtual bool HasCount() const = 0;
};

}  // namespace UI
