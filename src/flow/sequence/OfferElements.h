#pragma once
// Level-start steps of the offers and the banner that stand on built parts.
#include "core/settings/GlobalSwitches.h"
#include "flow/sequence/SequenceElement.h"

namespace Game::LevelSequence {

// An offer whose last-chance screen was shown in the previous attempt counts as refused.
class DefaultLastChanceElement final : public SequenceElement {
 public:
  [[nodiscard]] const char* Name() const noexcept override { return "DefaultLastChanceElement"; }
  void Start(LevelSequenceContext& context) override;
};

class DefaultChangeOfferStateElement final : public SequenceElement {
 public:
  explicit DefaultChangeOfferStateElement(OfferPopupState state) noexcept : _state(state) {}
  [[nodiscard]] const char* Name() const noexcept override { return "DefaultChangeOfferStateElement"; }
  [[nodiscard]] OfferPopupState State() const noexcept { return _state; }
  void Start(LevelSequenceContext& context) override;

 private:
  OfferPopupState _state;
};

// Finishes at once when the event popup was shown already; the popup itself
// needs the live events, which are not built (logged, the step waits).
class DefaultEventPopupElement final : public SequenceElement {
 public:
  [[nodiscard]] const char* Name() const noexcept override { return "DefaultEventPopupElement"; }
  void Start(LevelSequenceContext& context) override;
};

// With banners off the banner advert is hidden.
class DefaultBannerElement final : public SequenceElement {
 public:
  [[nodiscard]] const char* Name() const noexcept override { return "DefaultBannerElement"; }
  void Start(LevelSequenceContext& context) override;
};

// With banners on the banner advert is shown.
class ShowBannerElement final : public SequenceElement {
 public:
  [[nodiscard]] const char* Name() const noexcept override { return "ShowBannerElement"; }
  void Start(LevelSequenceContext& context) override;
};

}  // namespace Game::LevelSequence
