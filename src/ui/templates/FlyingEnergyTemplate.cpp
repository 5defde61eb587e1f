// The energy icon a broken sphere sends to the counter: a picture under a
// holder, so the picture can swing sideways while the holder flies.
#include "platform/engine/Scenes.h"
#include "ui/hud/FlyingEnergy.h"
#include "ui/templates/ScreenContent.h"
#include "ui/templates/UiBuild.h"

namespace UI::Templates {

void RegisterFlyingEnergy() {
  Platform::Registry::Instance().RegisterTemplate(Elements::FlyingEnergy::kTemplate, [] {
    Platform::GameObject* root = Build::Root("FlyingEnergy");
    Platform::RectTransform::Of(*root)->sizeDelta = {72, 72};
    Build::Icon("Picture", *root, "shape:triangle", {72, 72}, {0, 0}, Build::Palette::Blue);
    root->AddComponent<Elements::FlyingEnergy>()->_totalDuration = 1.0f;
    return root;
  });
}

}  // namespace UI::Templates
