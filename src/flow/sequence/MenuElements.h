#pragma once
// Level-start steps of the home screen, the store restore, the banner and the
// loading-time log.
#include <memory>

#include "core/configs/BonusLevelsConfig.h"
#include "core/events/Handler.h"
#include "flow/sequence/SequenceElement.h"
#include "platform/engine/Object.h"

namespace UI {
class BaseScreen;
class MainMenu;
}  // namespace UI

namespace Game::LevelSequence {

class DefaultRestorePurchasesElement final : public SequenceElement {
 public:
  [[nodiscard]] const char* Name() const noexcept override { return "DefaultRestorePurchasesElement"; }
  void Start(LevelSequenceContext& context) override;
};

// Opens the home screen and goes on at once; the screen stays open.
class DefaultMainMenuElement : public SequenceElement, public HandlerOwner {
 public:
  static constexpr float kFirstHomeScreenDelay = 0.5f;  // unscaled seconds after the menu closes
  [[nodiscard]] const char* Name() const noexcept override { return "DefaultMainMenuElement"; }
  void Start(LevelSequenceContext& context) override;

 protected:
  virtual void OnMainClose(UI::BaseScreen& screen);
};

// Waits for the home screen's start button, then closes the screen.
class DefaultWaitStartElement final : public SequenceElement, public HandlerOwner {
 public:
  [[nodiscard]] const char* Name() const noexcept override { return "DefaultWaitStartElement"; }
  void Start(LevelSequenceContext& context) override;

 private:
  void OnStartClicked();
  Platform::Handle<UI::MainMenu> _mainMenu;
};

// From now on a reload rebuilds the same chunk choice.
class DefaultPostInitElement final : public SequenceElement {
 public:
  [[nodiscard]] const char* Name() const noexcept override { return "DefaultPostInitElement"; }
  void Start(LevelSequenceContext& context) override;
};

}  // namespace Game::LevelSequence

namespace Game::LevelSequence {

// Offers the level's bonus level, else a booster; a boss or hard level also
// gets its message. Waits while an offer screen is open.
class DefaultBonusBoosterElement : public SequenceElement, public HandlerOwner {
 public:
  [[nodiscard]] const char* Name() const noexcept override { return "DefaultBonusBoosterElement"; }
  void Start(LevelSequenceContext& context) override;

 protected:
  [[nodiscard]] virtual bool HasBoosterOffer() const;

 private:
  void ShowBonusOffer(const std::shared_ptr<Configs::BonusLevel>& bonus);
  void OnBoosterScreenClosed(UI::BaseScreen& screen);
  void OnBonusLevelOfferClosed(UI::BaseScreen& screen);
  // Finishes once, whichever way.
  void Done();
  bool _done = false;
};

}  // namespace Game::LevelSequence
