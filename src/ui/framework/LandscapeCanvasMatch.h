#pragma once
// Keeps a portrait layout whole in a landscape window: while the screen is
// wider than tall the canvas matches the screen's height, so every row the
// screens were laid out with (HUD, title, buttons) keeps its place and the
// spare width falls to the sides; portrait screens use the authored match.
#include "platform/engine/Component.h"

namespace UI {

class LandscapeCanvasMatch final : public Platform::Component {
 public:
  LandscapeCanvasMatch() { SetFrameHooks(kLateUpdate); }
  float portraitMatch = 0.5f;  // the canvas's match while the screen is taller than wide

  void Awake() override { LateUpdate(); }
  void LateUpdate() override;
  // The match for a screen of this size.
  [[nodiscard]] static float MatchFor(float portraitMatch, float width, float height);
};

}  // namespace UI
