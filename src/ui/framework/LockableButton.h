#pragma once
// A menu button that can be locked: locked, it shows only its lock and does
// not react.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace UI {

class LockableButton final : public Platform::Component {
 public:
  LockableButton() { SetFrameHooks(0); }
  Platform::Handle<Platform::GameObject> _lock;
  Platform::Handle<Platform::GameObject> _text;
  Platform::Handle<Platform::GameObject> _icon;

  void Awake() override { _button = GetGameObject().GetComponent<Platform::Button>(); }
  void SetLocked(bool locked) {
    if (auto* b = _button.GetAlive()) b->interactable = !locked;
    if (auto* g = _lock.GetAlive()) g->SetActive(locked);
    if (auto* g = _icon.GetAlive()) g->SetActive(!locked);
    if (auto* g = _text.GetAlive()) g->SetActive(!locked);
  }
  [[nodiscard]] Platform::Button* GetButton() const { return _button.GetAlive(); }

 private:
  Platform::Handle<Platform::Button> _button;
};

}  // namespace UI
