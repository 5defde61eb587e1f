#pragma once
// Base of widgets the player presses (buttons, toggles). While pressed it
// tints its target graphic and/or scales its object; when not interactable
// (itself or through a canvas group above) it shows the disabled tint and
// ignores pointers.
#include "platform/engine/Component.h"
#include "platform/engine/SlotList.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

namespace Platform {

struct ColorBlock {
  Color normal{1, 1, 1, 1};
  Color pressed{0.78f, 0.78f, 0.78f, 1};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  Selectable() { SetFrameHooks(0); }

  bool interactable = true;
  bool colorTransition = true;
  ColorBlock colors;
  bool scaleTransition = false;
  float pressedScale = 0.95f;
  // The graphic tinted by the colour transition; the object's own graphic when unset.
  Handle<Graphic> targetGraphic;

  // Interactable itself and under every canvas group above it.
  [[nodiscard]] bool IsInteractable() const;
  [[nodiscard]] bool IsPressed() const noexcept { return _pressed; }

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Applies the colour for the current state; the UI calls it every layout.
  void UpdateVisual();

 private:
  friend class UiSystem;
  void SetPressed(bool pressed);
  ListSlot _uiSlot;
  bool _pressed = false;
  Vector3 _unpressedScale{1, 1, 1};
};

}  // namespace Platform
