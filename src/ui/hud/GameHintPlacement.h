#pragma once
// Where a floating hint sits: its template (an image under the scene canvas
// with the hint animator) and the canvas position over a world point.
#include "platform/engine/Math.h"

namespace Platform {
class Camera;
class Canvas;
class RectTransform;
}  // namespace Platform

namespace UI::GameHintPlacement {

inline constexpr const char* kTemplate = "UI/Widgets/GameHint";
inline constexpr const char* kAnimator = "UI/Animators/GameHint";

// The anchored position (centre anchors) of a screen pixel on a canvas
// `size` units large whose scale is `scale` pixels per unit.
[[nodiscard]] Platform::Vector2 AnchoredFromScreen(const Platform::Vector2& screenPixel,
                                                   const Platform::Vector2& size, float scale);
// Moves the hint over the world point as the main camera sees it.
void PlaceOverWorldPoint(Platform::RectTransform& hint, const Platform::Camera& mainCamera,
                         const Platform::Canvas& canvas, const Platform::Vector3& world);

}  // namespace UI::GameHintPlacement
