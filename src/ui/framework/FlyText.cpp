/*
 * Builds a notice beside the object that asked for it, then hands it to the scene canvas so that
 * it no longer depends on that object. Spawn does the placing, and the component's own routine
 * later destroys the object when the animation ends, so callers need not clean up.
 */
#include "ui/framework/FlyText.h"

#include "core/scene/Data.h"
#include "platform/animation/AnimatorWaits.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/framework/BaseScreen.h"

namespace UI {

void FlyText::Start() { StartCoroutine(RemoveWhenFinished()); }

Platform::Routine FlyText::RemoveWhenFinished() {
  co_await Platform::WaitForAnimatorState(_animator, "Finished");
  Platform::Engine::Current().Destroy(&GetGameObject());
}

Platform::GameObject* FlyText::Spawn(const Platform::Template& tpl, Platform::GameObject& under,
                                     const std::string& text, float scale) {
  if (!tpl.Valid()) return nullptr;
  Platform::GameObject* go = Platform::Engine::Current().Instantiate(tpl, &under.GetTransform());
  if (!go) return nullptr;
  go->GetTransform().SetLocalPosition({0, 0, -400});
  if (Platform::Text* label = BaseScreen::GetTextByPath(*go, "Text")) label->SetText(text);
  Platform::Canvas* canvas = Game::DataStorage::Data::SceneLinks().Canvas();
  if (canvas) {
    // UI moves by its anchored position: carry the notice's place over to the canvas.
    auto* rect = Platform::RectTransform::Of(*go);
    // Read before the parent changes, since the rectangle on screen depends on the old parent.
    const Platform::Rect screen = rect ? rect->ScreenRect() : Platform::Rect{};
    go->GetTransform().SetParent(&canvas->GetGameObject().GetTransform(), false);
    if (rect) {
      const float s = canvas->ScaleFactor();
      // Both anchors go to the canvas's lower left corner, so the anchored position below counts
      // from there.
      rect->anchorMin = rect->anchorMax = {0, 0};
      // Screen pixels become canvas units: x = 100, width = 200, pivot 0.5 and scale factor 2 give
      // (100 + 100) / 2 = 100.
      rect->anchoredPosition = {(screen.x + screen.width * rect->pivot.x) / s,
                                (screen.y + screen.height * rect->pivot.y) / s};
    }
    go->GetTransform().SetLocalPosition({0, 0, -400});
  }
  // Set after the move, so the requested scale applies under the final parent, with or without a
  // canvas.
  go->GetTransform().SetLocalScale({scale, scale, scale});
  return go;
}

}  // namespace UI
