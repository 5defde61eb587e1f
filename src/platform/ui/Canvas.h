#pragma once
// The root of a UI tree drawn over the scene. Its rectangle covers the screen
// in canvas units: with ScaleWithScreenSize the scale factor blends (in log
// space) between screen width / reference width (match 0) and screen height /
// reference height (match 1), so a layout authored at the reference
// resolution keeps its proportions on any screen. Canvases draw in order of
// sortingOrder (higher on top); hit tests go front to back. A canvas inside
// another one is part of it: it fills the screen, draws in its place in the
// parent's tree and its own sortingOrder is not used.
#include "platform/engine/Component.h"
#include "platform/engine/SlotList.h"
#include "platform/engine/Math.h"

namespace Platform {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

inline constexpr Vector2 kDefaultReferenceResolution{1080, 1920};

class Canvas final : public Component {
 public:
  Canvas() { SetFrameHooks(0); }

  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution = kDefaultReferenceResolution;
  float matchWidthOrHeight = 0;  // 0 = width, 1 = height
  float constantScaleFactor = 1;
  int sortingOrder = 0;

  // Screen pixels per canvas unit.
  [[nodiscard]] float ScaleFactor() const;
  // The canvas rectangle's size in canvas units.
  [[nodiscard]] Vector2 Size() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class UiSystem;
  ListSlot _uiSlot;
};

}  // namespace Platform
