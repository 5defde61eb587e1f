#pragma once
// UI widgets that follow a point of the world (health bars, damage numbers,
// world hints) are placed each late frame at the point's screen point on the
// scene canvas: there is no world-space UI.
#include "platform/engine/Math.h"

namespace Platform {
class RectTransform;
class GameObject;
}  // namespace Platform

namespace Game::ScreenPlacement {

// The canvas child that holds these widgets, drawn behind the HUD and the
// screens; a canvas without one takes them directly.
inline constexpr const char* kWorldWidgetsLayer = "WorldWidgets";

// Parents the widget under the scene canvas's world-widget layer (keeping
// nothing of its world pose); false when the scene has no canvas.
bool AttachToCanvas(Platform::GameObject& widget);
// Moves the widget (centre anchors) over the world point as the main camera
// sees it; false, leaving it where it is, without a camera or canvas or when
// the point is behind the camera.
bool PlaceOverWorldPoint(Platform::RectTransform& widget, const Platform::Vector3& world);

}  // namespace Game::ScreenPlacement
