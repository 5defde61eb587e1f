/*
 * Places a text bubble on the canvas at the spot where a world point appears. Init keeps the
 * canvas and then positions through SetPosition, which can be called again when the point or the
 * camera moves.
 */
#include "ui/framework/TutorialMessage.h"

#include "core/scene/Data.h"
#include "platform/engine/Engine.h"
#include "platform/render/Render.h"
#include "platform/ui/Canvas.h"

namespace UI {

void TutorialMessage::Init(const Platform::Vector3& position, const std::string& message, bool closeOnClick) {
  _closeOnClick = closeOnClick;
  // Fetched before SetPosition, which returns without moving the bubble when there is no canvas.
  _canvas = Game::DataStorage::Data::SceneLinks().Canvas();
  SetPosition(position);
  if (auto* t = tutorialText.GetAlive()) t->SetText(message);
}

void TutorialMessage::SetPosition(const Platform::Vector3& position) {
  Platform::Canvas* canvas = _canvas.GetAlive();
  Platform::Camera* camera = Game::DataStorage::Data::SceneLinks().MainCamera();
  auto* anchor = tutorialPositionAnchor.GetAlive();
  if (!canvas || !camera || !anchor) return;
  const Platform::Vector3 v = camera->WorldToViewportPoint(position);
  // On a 1920 by 1080 canvas, viewport (0.75, 0.5) gives (1440 - 960, 540 - 540) = (480, 0),
  // measured from the centre.
  anchor->anchoredPosition = AnchoredFromViewport({v.x, v.y}, canvas->Size());
}

void TutorialMessage::Update() {
  if (_closeOnClick && Platform::Engine::Current().GetInput().GetMouseButtonUp(0)) Close();
}

}  // namespace UI
