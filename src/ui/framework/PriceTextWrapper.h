#pragma once
// A price label that fills itself with the store's localised price. Until the
// store can answer it shows "...", ".", "..", "..." and so on, one step every
// 0.8 s of unscaled time (the first on the next frame); it finishes once the
// price is written or the label is gone. It polls through the level timer, so
// a scene change stops it.
#include <memory>
#include <string>
#include <vector>

#include "core/events/Handler.h"
#include "core/events/HandlerList.h"
#include "platform/engine/Object.h"

namespace Platform {
class Text;
}

namespace UI {

class PriceTextWrapper final : public Game::HandlerOwner {
 public:
  static inline constexpr float kUpdateTime = 0.8f;
  static inline constexpr int kMaxPointsCount = 3;

  PriceTextWrapper(Platform::Text& text, std::string purchaseId);
  ~PriceTextWrapper() override;
  PriceTextWrapper(const PriceTextWrapper&) = delete;
  PriceTextWrapper& operator=(const PriceTextWrapper&) = delete;

  // Raised once, when the price is shown or the label is gone.
  Game::HandlerList<PriceTextWrapper&> Finished;
  [[nodiscard]] bool IsFinished() const noexcept { return _isFinished; }
  [[nodiscard]] const std::string& PurchaseId() const noexcept { return _purchaseId; }

  void OnUpdate();
  void DeInit();

 private:
  Platform::Handle<Platform::Object> _text;
  std::string _purchaseId;
  float _timer = kUpdateTime;
  int _currentPointsCount = kMaxPointsCount;
  bool _isFinished = false;
  bool _listening = false;
};

class PriceTextHelper final {
 public:
  PriceTextHelper() = delete;
  // Screens call it once per price label while showing. The helper keeps the
  // wrapper until it finishes.
  static PriceTextWrapper& CreatePriceTextWrapper(Platform::Text& text, const std::string& purchaseId);
  // Labels still waiting for a price (a scene change leaves its labels here).
  [[nodiscard]] static size_t WaitingCount();
  static void ResetForTests();
};

}  // namespace UI
