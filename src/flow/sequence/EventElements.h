#pragma once
// The level-start steps of a live-event classic level: always a tower from the
// event's chunk types, wave and level on the level bar, the wave's start
// reported once, boosters by the event's shield switch, no map screen.
#include "core/events/Handler.h"
#include "flow/sequence/LevelElements.h"
#include "flow/sequence/SequenceElement.h"

namespace UI {
class BaseScreen;
}

namespace Game::LevelSequence {

class EventLevelGeneratorElement final : public SequenceElement {
 public:
  [[nodiscard]] const char* Name() const noexcept override { return "EventLevelGeneratorElement"; }
  void Start(LevelSequenceContext& context) override;
};

class EventLevelBarElement final : public DefaultLevelBarElement {
 public:
  [[nodiscard]] const char* Name() const noexcept override { return "EventLevelBarElement"; }

 protected:
  void SetLevel(UI::LevelBar& levelBar, LevelSequenceContext& context) override;
};

class EventStartWaveElement final : public SequenceElement {
 public:
  [[nodiscard]] const char* Name() const noexcept override { return "EventStartWaveElement"; }
  void Start(LevelSequenceContext& context) override;
};

class EventBoosterElement final : public SequenceElement, public HandlerOwner {
 public:
  [[nodiscard]] const char* Name() const noexcept override { return "EventBoosterElement"; }
  void Start(LevelSequenceContext& context) override;

 private:
  void OnBoosterScreenClosed(UI::BaseScreen& screen);
};

class EventStartAnimationElement final : public DefaultStartAnimationElement {
 public:
  [[nodiscard]] const char* Name() const noexcept override { return "EventStartAnimationElement"; }

 protected:
  void ShowMapGpsScreen(LevelSequenceContext&) override {}
};

}  // namespace Game::LevelSequence
