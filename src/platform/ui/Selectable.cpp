/*
 * Keeps one pressed flag and shows it through scale and tint. The pointer handlers and OnDisable
 * go through SetPressed, which acts only on a change and ends in UpdateVisual, where the colour is
 * worked out afresh.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiSystem.h"

namespace Platform {

bool Selectable::IsInteractable() const {
  if (!interactable || !IsActiveAndEnabled()) return false;
  // The walk starts at this object, so a group on the object itself counts too.
  for (const Transform* t = &GetTransform(); t; t = t->Parent())
    if (CanvasGroup* g = t->GetGameObject().GetComponent<CanvasGroup>(); g && g->IsEnabled() && !g->interactable)
      return false;
  return true;
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { UiSystem::Ensure().Register(this); }

void Selectable::OnDisable() {
  SetPressed(false);
  // This follows SetPressed, whose UpdateVisual may just have set another tint.
  if (Graphic* g = targetGraphic.GetAlive()) g->SetTint({1, 1, 1, 1});
  if (UiSystem* ui = UiSystem::Find()) ui->Unregister(this);
}

void Selectable::OnPointerDown(const PointerEventData&) {
  if (IsInteractable()) SetPressed(true);
}

// Release does not ask IsInteractable, so a widget switched off while held still comes back up.
void Selectable::OnPointerUp(const PointerEventData&) { SetPressed(false); }

void Selectable::SetPressed(bool pressed) {
  // A repeated press must stop here, or the shrunken scale would be saved as the unpressed one.
  if (pressed == _pressed) return;
  _pressed = pressed;
  if (scaleTransition) {
    Transform& t = GetTransform();
    if (pressed) {
      _unpressedScale = t.LocalScale();
      t.SetLocalScale(_unpressedScale * pressedScale);
    } else {
      t.SetLocalScale(_unpressedScale);
    }
  }
  UpdateVisual();
}

void Selectable::UpdateVisual() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();  // added after this one
  Graphic* g = targetGraphic.GetAlive();
  if (!g) return;
  if (!colorTransition) {
    g->SetTint({1, 1, 1, 1});
    return;
  }
  g->SetTint(!IsInteractable() ? colors.disabled : _pressed ? colors.pressed : colors.normal);
}

}  // namespace Platform
