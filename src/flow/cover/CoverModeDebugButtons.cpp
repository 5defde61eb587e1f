/*
 * Registers a UI template holding three debug buttons and two labels. Each table row becomes one
 * button, and its click calls the row's method on the component at the template's root. That
 * component also receives both labels, so it can set their text.
 */
#include "flow/cover/CoverModeDebugButtons.h"

#include "flow/debug/CoverModeDebugFunctionality.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "ui/templates/UiBuild.h"

namespace Game {

namespace {

namespace Build = UI::Build;

Platform::GameObject* DebugButtons() {
  Platform::GameObject* root = Build::Root("CoverModeDebug");
  auto* debug = root->AddComponent<CoverModeDebugFunctionality>();
  // Anchors to the middle of the top edge, so negative y runs downwards. Buttons 200 wide at x
  // -220, 0 and 220 leave gaps of 20.
  const Platform::Vector2 top{0.5f, 1};
  const struct {
    const char* name;
    const char* label;
    float x;
    void (CoverModeDebugFunctionality::*click)();
  } kButtons[] = {
      {"NextLevel", "Next", -220, &CoverModeDebugFunctionality::OnNextLevel},
      {"RestartLevel", "Restart", 0, &CoverModeDebugFunctionality::OnRestartLevel},
      {"DebugMenu", "Debug", 220, &CoverModeDebugFunctionality::ShowDebugMenu},
  };
  for (const auto& b : kButtons) {
    Platform::Button* button =
        Build::Button(b.name, *root, b.label, {200, 80}, {b.x, -140}, Build::Palette::Grey, top);
    // The handle is checked at click time, so a click after the component's death does nothing.
    button->onClick.AddListener([h = Platform::Handle<CoverModeDebugFunctionality>(debug), click = b.click] {
      if (CoverModeDebugFunctionality* d = h.GetAlive()) (d->*click)();
    });
  }
  Platform::Text* chunkName = Build::Label("ChunkName", *root, "", 32, {640, 50}, {0, -220}, top);
  Platform::Text* difficulty = Build::Label("Difficulty", *root, "", 32, {640, 50}, {0, -270}, top);
  debug->SetLabels(chunkName, difficulty);
  return root;
}

}  // namespace

void RegisterCoverModeDebugButtons() {
  auto& registry = Platform::Registry::Instance();
  // A repeated call keeps the template already registered.
  if (!registry.HasTemplate(kCoverModeDebugButtonsTemplate))
    registry.RegisterTemplate(kCoverModeDebugButtonsTemplate, DebugButtons);
}

}  // namespace Game
