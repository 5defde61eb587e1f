/*
 * Projects a world point through the camera to screen pixels and turns those into a
 * centre-anchored canvas position for a hint.
 */
#include "ui/hud/GameHintPlacement.h"

#include "platform/render/Render.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace UI::GameHintPlacement {

Platform::Vector2 AnchoredFromScreen(const Platform::Vector2& screenPixel, const Platform::Vector2& size, float scale) {
  if (scale <= 0) return {0, 0};
  // On a canvas of 1000 by 600 units at scale 2, pixel (1000, 600) gives (500 - 500, 300 - 300),
  // the centre.
  return {screenPixel.x / scale - size.x / 2, screenPixel.y / scale - size.y / 2};
}

void PlaceOverWorldPoint(Platform::RectTransform& hint, const Platform::Camera& mainCamera,
                         const Platform::Canvas& canvas, const Platform::Vector3& world) {
  const Platform::Vector3 screen = mainCamera.WorldToScreenPoint(world);
  hint.anchorMin = hint.anchorMax = {0.5f, 0.5f};
  // UI moves by its anchored position; a Transform move would not place it.
  hint.anchoredPosition = AnchoredFromScreen({screen.x, screen.y}, canvas.Size(), canvas.ScaleFactor());
}

}  // namespace UI::GameHintPlacement
