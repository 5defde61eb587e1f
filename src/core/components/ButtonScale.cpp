/*
 * Scales a button's content from the stored rest scale on press and back to it on release.
 */
#include "core/components/ButtonScale.h"

#include "platform/ui/Button.h"

namespace Game::Components {

void ButtonScale::Start() {
  if (GetGameObject().ActiveInHierarchy()) start_scale = GetTransform().LocalScale();
}

Platform::Transform& ButtonScale::Content() const {
  if (Platform::GameObject* content = content_sprite.GetAlive()) return content->GetTransform();
  return GetTransform();
}

void ButtonScale::OnPointerDown(const Platform::PointerEventData& /*e*/) {
  // Zero means no rest scale was taken yet. With scaleTo at 0.9, a rest scale of 2 shrinks to 1.8.
  if (start_scale == Platform::Vec3::Zero) start_scale = GetTransform().LocalScale();
  const Platform::Button* button = GetComponent<Platform::Button>();
  if (button && button->IsEnabled()) Content().SetLocalScale(start_scale * scaleTo);
}

void ButtonScale::OnPointerUp(const Platform::PointerEventData& /*e*/) { Content().SetLocalScale(start_scale); }

}  // namespace Game::Components
