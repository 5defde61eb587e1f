#pragma once
// The lose screen's header: the level's name and a shadow; it reports when
// its animator has reached its idle state, after which the buttons come.
#include <string>

#include "core/events/HandlerList.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace UI::Elements::LoseScreen {

class BaseLoseScreenHeader : public Platform::Component {
 public:
  BaseLoseScreenHeader() { SetFrameHooks(0); }
  Game::HandlerList<> HeaderInFinished;
  Platform::Handle<Platform::Text> _levelLabel;
  Platform::Handle<Platform::GameObject> _shadow;

  void Awake() override { _animator = GetGameObject().GetComponent<Platform::Animator>(); }
  virtual void Init(bool isEvent);
  [[nodiscard]] virtual std::string GetStateToWait() const { return "PopUpIdle"; }

 protected:
  Platform::Handle<Platform::Animator> _animator;

 private:
  Platform::Routine WaitForIdle();
};

class LoseScreenHostageHeader final : public BaseLoseScreenHeader {
 public:
  Platform::Handle<Platform::GameObject> _shadowHostage;
  void Init(bool isEvent) override;
  [[nodiscard]] std::string GetStateToWait() const override { return "HostageFailedIdle"; }
};

}  // namespace UI::Elements::LoseScreen
