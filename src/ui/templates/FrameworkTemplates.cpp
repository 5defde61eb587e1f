#include "platform/engine/Engine.h"
#include "platform/engine/Scenes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/SafeAreaFitter.h"
#include "shooting/display/ScreenPlacement.h"
#include "ui/framework/ConstantWorldScale.h"
#include "ui/framework/FakeGameScreen.h"
#include "ui/framework/FlyText.h"
#include "ui/framework/LandscapeCanvasMatch.h"
#include "ui/framework/PurchaseWaitScreen.h"
#include "ui/framework/ScreenManager.h"
#include "ui/framework/TutorialMessage.h"
#include "ui/framework/tutorialTextScript.h"
#include "ui/templates/ScreenContent.h"
#include "ui/templates/UiBuild.h"

namespace UI::Templates {

using namespace Build;
using Platform::Registry;

namespace {

// The canvas every level scene instantiates, with the manager and its
// layers, back to front: the round's world widgets, the HUD (hints and
// banners), the kill counter's parent (screens that popups do not hide) and
// the screens with their popups in the order they were shown.
Platform::GameObject* ScreenRoot() {
  Platform::Engine& e = Platform::Engine::Current();
  Platform::GameObject* root = e.CreateGameObject("ScreenRoot");
  auto* canvas = root->AddComponent<Platform::Canvas>();
  canvas->referenceResolution = {1080, 1920};
  canvas->matchWidthOrHeight = 0.5f;
  canvas->sortingOrder = 10;
  root->AddComponent<LandscapeCanvasMatch>()->portraitMatch = canvas->matchWidthOrHeight;
  root->AddComponent<Platform::RectTransform>();
  auto layer = [&](const char* name) {
    Platform::GameObject* go = e.CreateGameObject(name, &root->GetTransform());
    go->AddComponent<Platform::RectTransform>()->Stretch();
    return go;
  };
  auto* worldWidgets = layer(Game::ScreenPlacement::kWorldWidgetsLayer)->AddComponent<Platform::CanvasGroup>();
  layer(kHudLayer);
  Platform::GameObject* notHide = layer("NotHideScreens");
  Platform::GameObject* screens = layer("Screens");
  auto* manager = root->AddComponent<ScreenManager>();
  manager->_screensParent = screens;
  manager->_notHideScreensParent = notHide;
  manager->_worldWidgets = worldWidgets;
  return root;
}

Platform::GameObject* GameScreen() {
  Platform::GameObject* root = Root("GameScreen");
  root->AddComponent<FakeGameScreen>();
  return root;
}

Platform::GameObject* PurchaseWait() {
  Platform::GameObject* root = Root("PurchaseWaitScreen");
  root->AddComponent<Platform::SafeAreaFitter>();  // clear of notches
  Platform::Image* dim = Dimmer(*root);
  auto* screen = root->AddComponent<PurchaseWaitScreen>();
  screen->_blocker = dim->GetGameObject().AddComponent<Platform::Button>();
  Platform::Image* wait = Panel("Wait", *root, {760, 300}, {0, 0}, Palette::Panel);
  Localised("Text", wait->GetGameObject(), "purchase_wait", 56, {700, 120});
  Platform::Image* none = Panel("NoConnection", *root, {760, 300}, {0, 0}, Palette::Panel);
  Localised("Text", none->GetGameObject(), "no_connection", 56, {700, 120});
  screen->_waitState = &wait->GetGameObject();
  screen->_noConnectionState = &none->GetGameObject();
  return root;
}

Platform::GameObject* Tutorial() {
  Platform::GameObject* root = Root("TutorialMessage");
  root->AddComponent<Platform::SafeAreaFitter>();
  auto* screen = root->AddComponent<TutorialMessage>();
  Platform::Image* bubble = Panel("Bubble", *root, {640, 200}, {0, 0}, Palette::Panel);
  screen->tutorialPositionAnchor = Platform::RectTransform::Of(bubble->GetGameObject());
  screen->tutorialText = Label("Text", bubble->GetGameObject(), "", 48, {600, 160});
  // The bubble sits on its target: taps on it must reach the game below.
  bubble->raycastTarget = false;
  screen->tutorialText.GetAlive()->raycastTarget = false;
  screen->tutorialText.GetAlive()->GetGameObject().AddComponent<tutorialTextScript>();
  return root;
}

Platform::GameObject* Notice() {
  Platform::GameObject* root = Platform::Engine::Current().CreateGameObject("FlyText");
  auto* rect = root->AddComponent<Platform::RectTransform>();
  rect->sizeDelta = {700, 140};
  Platform::Text* text = Label("Text", *root, "", 48, {700, 140});
  text->color = Palette::Gold;
  auto* fly = root->AddComponent<FlyText>();
  fly->_animator = Animated(*root, "UI/Animators/FlyText");
  // Notices are spawned under buttons, which shrink while pressed, and under
  // popups that scale in: the text keeps its size whatever it hangs from.
  auto* keep = root->AddComponent<ConstantWorldScale>();
  keep->_worldScaleValue = 1;
  keep->_transform = &text->GetGameObject();
  return root;
}

}  // namespace

void RegisterFramework() {
  Registry& r = Registry::Instance();
  r.RegisterTemplate(kScreenRootTemplate, ScreenRoot);
  r.RegisterTemplate("UI/Screens/GameScreen", GameScreen);
  r.RegisterTemplate("UI/Screens/PurchaseWaitScreen", PurchaseWait);
  r.RegisterTemplate("UI/Screens/TutorialMessage", Tutorial);
  r.RegisterTemplate("UI/Widgets/FlyText", Notice);
}

}  // namespace UI::Templates
