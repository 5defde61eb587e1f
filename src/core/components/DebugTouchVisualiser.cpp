/*
 * Shows one marker for the current touch and keeps it under the finger until the touch ends. Start
 * or the level event leads to Subscribe, which Update repeats until touch input exists; from then
 * on the touch callbacks create, move and remove the marker. The marker takes one of two forms,
 * and later steps tell them apart by whether it has a RectTransform. Only the form without one
 * needs LateUpdate to draw it.
 */
#include "core/components/DebugTouchVisualiser.h"

#include <numbers>

#include "core/events/GlobalEventDispatcher.h"
#include "core/scene/Data.h"
#include "core/scene/LevelState.h"
#include "core/scene/SceneLinks.h"
#include "core/services/LevelServices.h"
#include "core/services/TouchEvents.h"
#include "platform/engine/Engine.h"
#include "platform/render/Render.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Game::Components {
namespace {

inline constexpr int kUiLayer = 5;

// Canvas units across the marker drawn on the HUD's canvas.
inline constexpr float kCanvasMarkerSize = 120;

Platform::Camera* UiCamera() { return DataStorage::Data::SceneLinks().UiCamera(); }

// Where a screen pixel lies on a canvas that fills the screen, from its bottom-left corner.
Platform::Vector2 OnCanvas(const Platform::Canvas& canvas, const Platform::Vector3& point) {
  // Divides pixels by the canvas scale: at factor 2, pixel (200, 100) becomes (100, 50). A factor
  // of zero or less leaves the point unscaled instead of dividing by it.
  const float scale = canvas.ScaleFactor();
  return scale > 0 ? Platform::Vector2{point.x / scale, point.y / scale} : Platform::Vector2{point.x, point.y};
}

// Null outside gameplay as well as when the level has no touch input, so callers must check.
TouchEvents* Touches() { return LevelServices::IsGameplay() ? LevelServices::Touches() : nullptr; }

}  // namespace

void DebugTouchVisualiser::Start() {
  // If the level has already started, its event may have passed, so waiting for it could last
  // forever.
  if (DataStorage::Data::LevelState().LevelStarted)
    Subscribe();
  else
    GlobalEventDispatcher::Instance().AddListener(*this, &DebugTouchVisualiser::OnLevelStarted);
}

void DebugTouchVisualiser::OnLevelStarted(const Events::LevelStartedEvent& /*e*/) {
  GlobalEventDispatcher::Instance().RemoveListener(*this, &DebugTouchVisualiser::OnLevelStarted);
  Subscribe();
}

void DebugTouchVisualiser::Update() {
  if (_levelStarted && !_subscribed) Subscribe();
}

void DebugTouchVisualiser::Subscribe() {
  // Set before the early return below, because Update retries only when this flag is set.
  _levelStarted = true;
  TouchEvents* touches = Touches();
  if (!touches || _subscribed) return;
  // Guards against adding the handlers twice, which would run each callback twice per touch.
  _subscribed = true;
  using Point = Handler<const Platform::Vector3&>;
  touches->OnTouchBegin.Add(Point::Bind(*this, &DebugTouchVisualiser::OnTouchBegin));
  touches->OnTouch.Add(Point::Bind(*this, &DebugTouchVisualiser::OnTouchMove));
  touches->OnTouchHoldEnd.Add(Point::Bind(*this, &DebugTouchVisualiser::OnTouchEnd));
}

void DebugTouchVisualiser::OnDestroy() {
  GlobalEventDispatcher::Instance().RemoveListener(*this, &DebugTouchVisualiser::OnLevelStarted);
  DropMarker();
  // Handlers are removed only if they were added, and only while the touch input can still be
  // reached.
  TouchEvents* touches = _subscribed ? Touches() : nullptr;
  if (!touches) return;
  using Point = Handler<const Platform::Vector3&>;
  touches->OnTouchBegin.RemoveFirst(Point::Bind(*this, &DebugTouchVisualiser::OnTouchBegin));
  touches->OnTouch.RemoveFirst(Point::Bind(*this, &DebugTouchVisualiser::OnTouchMove));
  touches->OnTouchHoldEnd.RemoveFirst(Point::Bind(*this, &DebugTouchVisualiser::OnTouchEnd));
}

void DebugTouchVisualiser::DropMarker() {
  if (Platform::GameObject* marker = _touchSphere.GetAlive()) Platform::Destroy(marker);
  _touchSphere.Reset();
}

void DebugTouchVisualiser::OnTouchBegin(const Platform::Vector3& point) {
  // A new touch replaces any marker left from an earlier one, so there is at most one.
  DropMarker();
  Platform::Camera* camera = UiCamera();
  if (!camera) {
    // Level scenes draw their HUD on a screen canvas and have no UI camera:
    // the marker is a ring on that canvas, over the HUD, taking no taps.
    Platform::Canvas* canvas = DataStorage::Data::SceneLinks().Canvas();
    if (!canvas) return;
    Platform::GameObject* marker =
        Platform::Engine::Current().CreateGameObject("TouchSphere", &canvas->GetTransform());
    auto* rect = marker->AddComponent<Platform::RectTransform>();
    // Anchored to the bottom-left corner because OnCanvas measures from there.
    rect->anchorMin = rect->anchorMax = {0, 0};
    // A touchSphereScale of 0.5 gives a ring 60 units across.
    rect->sizeDelta = Platform::Vector2{kCanvasMarkerSize, kCanvasMarkerSize} * touchSphereScale;
    rect->anchoredPosition = OnCanvas(*canvas, point);
    auto* ring = marker->AddComponent<Platform::Image>();
    ring->SetSprite("shape:ring");
    ring->color = kRingColor;
    ring->raycastTarget = false;
    _touchSphere = marker;
    return;
  }
  Platform::GameObject* marker =
      Platform::Engine::Current().CreateGameObject("TouchSphere", &camera->GetTransform());
  marker->SetLayer(kUiLayer);
  // Starts at the camera's own position; the touch point is not used until OnTouchMove places the
  // marker.
  marker->GetTransform().SetLocalPosition(Platform::Vec3::Zero);
  marker->GetTransform().SetLocalScale(marker->GetTransform().LocalScale() * touchSphereScale);
  _touchSphere = marker;
}

void DebugTouchVisualiser::OnTouchMove(const Platform::Vector3& point) {
  Platform::GameObject* marker = _touchSphere.GetAlive();
  if (!marker) return;
  // A RectTransform means the canvas form, which is placed in canvas units and needs no camera.
  if (auto* rect = Platform::RectTransform::Of(*marker)) {
    if (Platform::Canvas* canvas = rect->GetCanvas()) rect->anchoredPosition = OnCanvas(*canvas, point);
    return;
  }
  Platform::Camera* camera = UiCamera();
  if (!camera) return;
  // At distance 0 every screen point meets at the camera, so the point is
  // taken on the near plane and then flattened onto the camera's plane.
  const Platform::Vector3 world = camera->ScreenToWorldPoint({point.x, point.y, camera->nearClip});
  // The marker is a child of the camera, so its place is set in the camera's local space.
  Platform::Vector3 local = camera->GetTransform().InverseTransformPoint(world);
  local.z = 0;
  marker->GetTransform().SetLocalPosition(local);
}

void DebugTouchVisualiser::OnTouchEnd(const Platform::Vector3& /*point*/) { DropMarker(); }

void DebugTouchVisualiser::LateUpdate() {
  const Platform::GameObject* marker = _touchSphere.GetAlive();
  if (!marker || Platform::RectTransform::Of(*marker)) return;  // a canvas marker draws itself
  const Platform::Transform& t = marker->GetTransform();
  // The world scale is the ring's diameter, so a scale of 2 gives a radius of 1. It includes the
  // scale of the parents.
  const float radius = 0.5f * t.LossyScale().x;
  Platform::RenderWorld& world = Platform::Engine::Current().Rendering();
  const Platform::Vector3 centre = t.Position();
  // Gives point i of the circle, spanned by the marker's right and up axes. With 16 segments each
  // step is 22.5 degrees, so at(4) lies straight up.
  auto at = [&](int i) {
    const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kRingSegments;
    return centre + t.Right() * (radius * std::cos(a)) + t.Up() * (radius * std::sin(a));
  };
  // The last segment ends at at(16), a full turn that meets at(0) and closes the ring.
  for (int i = 0; i < kRingSegments; ++i) world.DrawLine({at(i), at(i + 1), kRingColor});
}

}  // namespace Game::Components
