#pragma once
// Level-start steps of the offers and the banner that stand on built parts.
#include <memory>

#include "core/settings/GlobalSwitches.h"
#include "flow/sequence/SequenceElement.h"

namespace Game::Meta {
class EventStateUpdater;
}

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

// Opens the event popup over the home screen while a live event runs and the
// popup was not shown yet; goes on at once either way.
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

// Keeps the live-event state up to date for the rest of the scene.
class CreateEventUpdaterElement final : public SequenceElement {
 public:
  CreateEventUpdaterElement();
  ~CreateEventUpdaterElement() override;
  [[nodiscard]] const char* Name() const noexcept override { return "CreateEventUpdaterElement"; }
  void Start(LevelSequenceContext& context) override;

 private:
  std::unique_ptr<Meta::EventStateUpdater> _updater;
};

// At most one offer screen on the home screen: the gun offer as a one-time
// offer when both offers run, else the starter pack or the gun offer when the
// win logic asked for it or no offer was shown yet. Goes on at once.
class DefaultPurchasingElement final : public SequenceElement {
 public:
  [[nodiscard]] const char* Name() const noexcept override { return "DefaultPurchasingElement"; }
  void Start(LevelSequenceContext& context) override;
};

// Starts a gears offer when one is due.
class DefaultStartOfferElement final : public SequenceElement {
 public:
  [[nodiscard]] const char* Name() const noexcept override { return "DefaultStartOfferElement"; }
  void Start(LevelSequenceContext& context) override;
};

}  // namespace Game::LevelSequence
