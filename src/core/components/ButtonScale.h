#pragma once
// Shrinks a pressed button's content and restores it on release. The rest
// scale is taken at start when the object is active, else at the first press.
// The content is content_sprite when set, else the object itself; it shrinks
// only while the object's button is enabled, and always comes back on release.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/PointerEvents.h"

namespace Game::Components {

class ButtonScale final : public Platform::Component,
                          public Platform::IPointerDownHandler,
                          public Platform::IPointerUpHandler {
 public:
  ButtonScale() { SetFrameHooks(0); }

  Platform::Vector3 start_scale{0, 0, 0};
  Platform::Handle<Platform::GameObject> content_sprite;
  float scaleTo = 0.9f;

  void Start() override;
  void OnPointerDown(const Platform::PointerEventData& e) override;
  void OnPointerUp(const Platform::PointerEventData& e) override;

 private:
  [[nodiscard]] Platform::Transform& Content() const;
};

}  // namespace Game::Components
