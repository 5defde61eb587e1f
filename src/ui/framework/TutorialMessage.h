#pragma once
// A tutorial text bubble anchored over a world point. It ignores the back
// key; with closeOnClick it closes on the next release of a touch.
#include <string>

#include "platform/engine/Math.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/framework/BaseScreen.h"

namespace UI {

class TutorialMessage final : public BaseScreen {
 public:
  Platform::Handle<Platform::RectTransform> tutorialPositionAnchor;
  Platform::Handle<Platform::Text> tutorialText;

  void Init(const Platform::Vector3& position, const std::string& message, bool closeOnClick);
  void SetPosition(const Platform::Vector3& position);
  void Update() override;
  [[nodiscard]] Game::UIScreens GetScreenType() const override { return Game::UIScreens::TutorialMessage; }

  // Canvas-local anchored position of a viewport point on a canvas of `size`.
  [[nodiscard]] static Platform::Vector2 AnchoredFromViewport(const Platform::Vector2& viewport,
                                                              const Platform::Vector2& size) {
    return {viewport.x * size.x - size.x / 2, viewport.y * size.y - size.y / 2};
  }

 private:
  bool _closeOnClick = false;
  Platform::Handle<Platform::Canvas> _canvas;
};

}  // namespace UI
