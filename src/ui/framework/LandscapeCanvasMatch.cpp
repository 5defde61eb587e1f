/*
 * Chooses the canvas match from the window's current shape at each late update, so a rotated or
 * resized window is followed without an event.
 */
#include "ui/framework/LandscapeCanvasMatch.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

namespace UI {

float LandscapeCanvasMatch::MatchFor(float portraitMatch, float width, float height) {
  // 1920 x 1080 gives 1; a square window is not wider than tall and keeps the portrait match.
  return width > height ? 1.0f : portraitMatch;
}

void LandscapeCanvasMatch::LateUpdate() {
  auto* canvas = GetComponent<Platform::Canvas>();
  if (!canvas || !Platform::Engine::Exists()) return;
  const Platform::Input& in = Platform::Engine::Current().GetInput();
  canvas->matchWidthOrHeight =
      MatchFor(portraitMatch, static_cast<float>(in.ScreenWidth()), static_cast<float>(in.ScreenHeight()));
}

}  // namespace UI
