// The booster offer (screen 15) and its two contents on the 1080x1920 reference canvas.
#include "platform/engine/Engine.h"
#include "platform/engine/Scenes.h"
#include "platform/render/Render.h"
#include "platform/ui/RectTransform.h"
#include "ui/boosters/BoosterTemplates.h"
#include "ui/boosters/BuyBoosterScreen.h"
#include "ui/framework/ButtonNoThanks.h"
#include "ui/framework/SimpleRewardedButtonHandler.h"
#include "ui/templates/ScreenContent.h"
#include "ui/templates/UiBuild.h"

namespace UI::Templates {

using namespace Build;

namespace {

// Makes one complete rewarded-video button and returns its handler, not the button, since the
// handler is what the screen keeps. Screen calls it twice, so a change here shows in both the
// plain and the counted variant.
SimpleRewardedButtonHandler* VideoButton(const std::string& name, Platform::GameObject& parent, Platform::Vector2 pos) {
  Platform::Button* button = TextButton(name, parent, "booster_get_video", {440, 170}, pos, Palette::Green);
  auto* rewarded = button->GetGameObject().AddComponent<SimpleRewardedButtonHandler>();
  rewarded->_button = button;
  rewarded->_adsNotAvailableText = Platform::Template{"UI/Widgets/FlyText"};
  Platform::Image* watch = Panel("WatchAd", button->GetGameObject(), {56, 56}, {-170, 0}, Palette::Gold);
  // With raycasts off, a tap on the icon reaches the button under it.
  watch->raycastTarget = false;
  Platform::Image* loading = Panel("Loading", button->GetGameObject(), {56, 56}, {-170, 0}, Palette::Grey);
  loading->raycastTarget = false;
  rewarded->_watchAdObject = &watch->GetGameObject();
  rewarded->_watchAdLoadingObject = &loading->GetGameObject();
  return rewarded;
}

// Builds the offer around an empty slot. The booster's own picture comes from one of the Content
// templates below, which are registered separately, so a new booster needs no change here.
Platform::GameObject* Screen() {
  Platform::GameObject* root = Root("BuyBoosterScreen");
  Dimmer(*root);
  auto* screen = root->AddComponent<BuyBoosterScreen>();
  Platform::Image* panel = Panel("Panel", *root, {960, 1240}, {0, 80}, Palette::Panel);
  panel->raycastTarget = false;
  Platform::GameObject& p = panel->GetGameObject();
  screen->boosterName = Label("Name", p, "", 84, {900, 120}, {0, 520});
  screen->boosterTemplateParent = &Rect("Slot", p, {640, 560}, {0, 140})->GetGameObject();

  // With a count, the video and purchase buttons share the row; without, the video button is centred.
  SimpleRewardedButtonHandler* video = VideoButton("Video", p, {0, -360});
  screen->adsButton = video;
  // Centred at -230 and 440 wide, it covers -450 to -10; the purchase button mirrors it from 10 to
  // 450. That leaves a gap of 20 between them and 30 to each side of the 960-wide panel.
  SimpleRewardedButtonHandler* counted = VideoButton("VideoWithCount", p, {-230, -360});
  screen->adsWithNumbersButton = counted;
  // Right of the button's own label, which sits in its middle.
  screen->adsCounterText = Label("Count", counted->GetGameObject(), "", 54, {120, 70}, {150, 0});
  screen->adsCounterText->color = Palette::Gold;

  Platform::Button* buy = Button("Purchase", p, "", {440, 170}, {230, -360}, Palette::Blue);
  screen->purchaseButton = buy;
  // Count and price are two lines of one button: 70-high boxes at 40 and -35 cover 5 to 75 and -70
  // to 0, so they do not touch.
  screen->purchaseCounterText = Label("Count", buy->GetGameObject(), "", 54, {400, 70}, {0, 40});
  screen->purchaseCounterText->color = Palette::Gold;
  screen->purchasePriceText = Label("Price", buy->GetGameObject(), "", 50, {400, 70}, {0, -35});

  // Lies across the same row as the video and purchase buttons, from -300 to 300, so it replaces
  // them and cannot be shown beside them.
  screen->_getFreeButton = TextButton("GetFree", p, "booster_get_free", {600, 170}, {0, -360}, Palette::Green);

  Platform::Button* no = Button("NoThanks", *root, "", {520, 120}, {0, -720}, Palette::Grey);
  Animated(no->GetGameObject(), "UI/Animators/ButtonIn");
  auto* noThanks = no->GetGameObject().AddComponent<ButtonNoThanks>();
  noThanks->_button = no;
  noThanks->_bigLabel = Label("Big", no->GetGameObject(), "", 60, {500, 100});
  noThanks->_smallLabel = Label("Small", no->GetGameObject(), "", 44, {500, 100});
  screen->continueButton = noThanks;
  return root;
}

// Shared body of both booster contents. T is the component put on the root; its type also decides
// which slot field is filled and whether the flat icon stays visible.
template <class T>
Platform::GameObject* Content(const char* name, Platform::Color mark) {
  Platform::GameObject* root = Root(name);
  auto* content = root->AddComponent<T>();
  Platform::RectTransform* slot = Rect("Slot", *root, {420, 420}, {0, 0});
  // A flat stand-in until the turning model is placed in the slot.
  Platform::Image* icon = Panel("Icon", slot->GetGameObject(), {300, 300}, {0, 0}, mark);
  icon->raycastTarget = false;
  // The test has to be "if constexpr": each component type has only its own slot field, and a
  // plain "if" would compile both branches for both types. Any T other than the shield's takes the
  // else branch and so must have _gunSlot.
  if constexpr (std::is_same_v<T, ShieldBoosterTemplate>) {
    content->_shieldSlot = &slot->GetGameObject();
    // The shield's bubble, drawn in the slot on the UI layer (sizes in canvas units).
    icon->GetGameObject().SetActive(false);
    // A mesh, not a UI image, so it is created through the engine directly under the slot and gets
    // its layer, position and scale by hand.
    Platform::GameObject* bubble = Platform::Engine::Current().CreateGameObject("Bubble", &slot->GetTransform());
    bubble->SetLayer(5);
    bubble->GetTransform().SetLocalPosition({0, 0, 0});
    // Depth is 120 against 300 across, which flattens the sphere to 0.4 of its width along z.
    bubble->GetTransform().SetLocalScale(Platform::Vector3{300, 300, 120});
    auto* r = bubble->AddComponent<Platform::MeshRenderer>();
    r->mesh = Platform::Mesh::Builtin(Platform::BuiltinMesh::Sphere);
    // Made anew for each bubble, so changing the colour of one leaves the others alone.
    auto m = std::make_shared<Platform::Material>();
    m->name = "ShieldBubble";
    m->color = {0.3f, 0.7f, 1, 1};
    r->material = m;
  } else
    content->_gunSlot = &slot->GetGameObject();
  return root;
}

}  // namespace

void RegisterBoosterScreen() {
  auto& registry = Platform::Registry::Instance();
  registry.RegisterTemplate("UI/Screens/BuyBoosterScreen", Screen);
  // Screen can be passed as it is, but Content takes a name and a colour; the lambdas fix these
  // and give the registry a builder without arguments.
  registry.RegisterTemplate("UI/Boosters/ShieldTemplate",
                            [] { return Content<ShieldBoosterTemplate>("ShieldTemplate", Palette::Blue); });
  registry.RegisterTemplate("UI/Boosters/TryGunTemplate",
                            [] { return Content<NewGunBoosterTemplate>("TryGunTemplate", Palette::Orange); });
}

}  // namespace UI::Templates
