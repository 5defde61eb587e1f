#pragma once
// A "no thanks" or continue button with a big and a small label; exactly one
// shows.
#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace UI {

class ButtonNoThanks final : public Platform::Component {
 public:
  ButtonNoThanks() { SetFrameHooks(kLateUpdate); }
  Platform::Handle<Platform::Text> _bigLabel;
  Platform::Handle<Platform::Text> _smallLabel;
  Platform::Handle<Platform::Button> _button;

  [[nodiscard]] std::string Text() const;
  void SetText(const std::string& text);
  void SetTextToNoThanks();
  void SetSmall();
  void SetBig();
  [[nodiscard]] bool IsSmall() const noexcept { return _isSmall; }
  [[nodiscard]] Platform::Button* GetButton() const { return _button.GetAlive(); }

  void Start() override;
  void LateUpdate() override { ApplySize(); }

 private:
  void ApplySize();
  bool _isSmall = false;
};

}  // namespace UI
