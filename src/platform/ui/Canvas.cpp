/*
 * Turns the screen size into a scale factor and a size in canvas units, and keeps the canvas
 * registered with the UI system while it is enabled.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace Platform {

float Canvas::ScaleFactor() const {
  if (scaleMode == CanvasScaleMode::ConstantPixelSize)
    return std::isfinite(constantScaleFactor) && constantScaleFactor > 0 ? constantScaleFactor : 1.0f;
  if (!Engine::Exists() || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  const Input& in = Engine::Current().GetInput();
  float w = static_cast<float>(in.ScreenWidth()), h = static_cast<float>(in.ScreenHeight());
  if (w <= 0 || h <= 0) return 1;
  // clamp would let NaN through, so a non-finite match counts as 0, the width.
  float match = std::clamp(std::isfinite(matchWidthOrHeight) ? matchWidthOrHeight : 0.0f, 0.0f, 1.0f);
  float logW = std::log2(w / referenceResolution.x), logH = std::log2(h / referenceResolution.y);
  // A screen 2 times the reference width and 1 times its height, at match 0.5, gives 2 to the
  // power 0.5, about 1.41.
  return std::exp2(logW + (logH - logW) * match);
}

Vector2 Canvas::Size() const {
  if (!Engine::Exists()) return {0, 0};
  const Input& in = Engine::Current().GetInput();
  return Vector2{static_cast<float>(in.ScreenWidth()), static_cast<float>(in.ScreenHeight())} / ScaleFactor();
}

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) GetGameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() { UiSystem::Ensure().Register(this); }

void Canvas::OnDisable() {
  // Find can answer null, and then there is nothing to unregister from.
  if (UiSystem* ui = UiSystem::Find()) ui->Unregister(this);
}

}  // namespace Platform
