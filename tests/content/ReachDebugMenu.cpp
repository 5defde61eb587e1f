#include "content/ReachDebugMenu.h"

#include <fmt/format.h>

#include <string_view>
#include <vector>

#include "platform/ui/Text.h"  // before the debug buttons header, which needs it whole
#include "flow/debug/CoverModeDebugFunctionality.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

namespace ReachTests {

namespace {

constexpr float kFrame = 1.0f / 60.0f;

Platform::Vector2 CentreOf(const Platform::GameObject& go) {
  Platform::Rect r = Platform::RectTransform::Of(go)->ScreenRect();
  return {r.x + r.width / 2, r.y + r.height / 2};
}

void TapAt(Platform::Engine& engine, Platform::Vector2 at) {
  engine.GetInput().PushPointer({0, Platform::PointerEventType::Down, at});
  engine.Step(kFrame);
  engine.GetInput().PushPointer({0, Platform::PointerEventType::Up, at});
  engine.Step(kFrame);
}

Platform::GameObject* MenuObject(const Platform::Engine& engine) {
  for (Platform::GameObject* root : engine.Roots())
    if (root && std::string_view(root->Name()).starts_with("DebugMenu")) return root;  // "DebugMenu(Clone)"
  return nullptr;
}

}  // namespace

void SwitchOnTheDebugAids(Platform::Engine& engine, std::string& log) {
  auto* debug = engine.FindObjectOfType<Game::CoverModeDebugFunctionality>();
  Platform::Transform* open = debug ? debug->GetTransform().Find("DebugMenu") : nullptr;
  if (!open) {
    log += "no debug button in this scene\n";
    return;
  }
  TapAt(engine, CentreOf(open->GetGameObject()));
  Platform::GameObject* menu = MenuObject(engine);
  if (!menu) {
    const Platform::Rect r = Platform::RectTransform::Of(open->GetGameObject())->ScreenRect();
    log += fmt::format("the debug button opened no menu (button at {} {} {} {}, shown {})\n", r.x, r.y, r.width, r.height,
                       open->GetGameObject().ActiveInHierarchy());
    return;
  }
  // The first opening shows the first tab, where the aids sit.
  std::vector<Platform::Toggle*> toggles;
  menu->GetComponentsInChildren(toggles);
  int switched = 0;
  for (Platform::Toggle* toggle : toggles) {
    if (!std::string_view(toggle->GetGameObject().Name()).starts_with("Aid") || toggle->IsOn()) continue;
    TapAt(engine, CentreOf(toggle->GetGameObject()));
    switched += toggle->IsOn() ? 1 : 0;
  }
  if (Platform::Transform* close = menu->GetTransform().Find("Panel/Close")) TapAt(engine, CentreOf(close->GetGameObject()));
  // A finger down, moved and lifted over the round, then a second of play.
  const Platform::Vector2 at{200, 600};
  engine.GetInput().PushPointer({0, Platform::PointerEventType::Down, at});
  engine.Step(kFrame);
  engine.GetInput().PushPointer({0, Platform::PointerEventType::Move, {260, 640}});
  engine.Step(kFrame);
  engine.GetInput().PushPointer({0, Platform::PointerEventType::Up, {260, 640}});
  for (int f = 0; f < 70; ++f) engine.Step(kFrame);
  log += fmt::format("debug menu: {} toggles, {} aids switched on\n", toggles.size(), switched);
}

}  // namespace ReachTests
