/*
 * Puts UI widgets on the scene canvas and converts world points to positions on it. Both functions
 * look up the canvas through the scene links at each call and return false, changing nothing, when
 * it is absent.
 */
#include "shooting/display/ScreenPlacement.h"

#include "core/scene/Data.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Render.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Game::ScreenPlacement {

bool AttachToCanvas(Platform::GameObject& widget) {
  Platform::Canvas* canvas = DataStorage::Data::SceneLinks().Canvas();
  if (!canvas) return false;
  Platform::Transform* layer = canvas->GetTransform().Find(kWorldWidgetsLayer);
  if (!layer) layer = &canvas->GetTransform();
  if (widget.GetTransform().Parent() != layer) widget.GetTransform().SetParent(layer, false);
  return true;
}

bool PlaceOverWorldPoint(Platform::RectTransform& widget, const Platform::Vector3& world) {
  const auto& links = DataStorage::Data::SceneLinks();
  const Platform::Camera* camera = links.MainCamera();
  const Platform::Canvas* canvas = links.Canvas();
  if (!camera || !canvas) return false;
  const Platform::Vector3 screen = camera->WorldToScreenPoint(world);
  // A point behind the camera has negative depth, and its x and y would put the widget at a
  // misleading place.
  if (screen.z < 0) return false;
  const float scale = canvas->ScaleFactor();
  if (scale <= 0) return false;
  const Platform::Vector2 size = canvas->Size();
  widget.anchorMin = widget.anchorMax = {0.5f, 0.5f};
  // Pixels become canvas units, counted from the centre: x 1440 at scale 1.5 on a canvas 1280 wide
  // gives 960 - 640 = 320.
  widget.anchoredPosition = {screen.x / scale - size.x / 2, screen.y / scale - size.y / 2};
  return true;
}

}  // namespace Game::ScreenPlacement
