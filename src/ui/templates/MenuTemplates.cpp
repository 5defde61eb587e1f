/*
 * Builds the main menu, the settings and pause screens and the rate-the-game screen in code
 * instead of loading them from asset files. A builder makes a root object, puts the screen
 * component on it, creates the children with the Build helpers and stores pointers to them in the
 * component's fields, so layout lives here and behaviour in the screen classes. Settings and pause
 * share one function template that branches on the screen type at compile time. RegisterMenus ties
 * the builders to resource paths, and no object is created until a builder is called.
 */
#include <type_traits>

#include "platform/engine/Engine.h"
#include "platform/engine/Scenes.h"
#include "ui/framework/AdjustToSafeArea.h"
#include "ui/framework/LockableButton.h"
#include "ui/framework/SwitchButton.h"
#include "core/components/ClickController.h"
#include "core/components/PlatformIconSelector.h"
#include "ui/menus/AndroidRateGameScreen.h"
#include "ui/menus/MainMenu.h"
#include "ui/menus/PauseScreen.h"
#include "ui/menus/RateStar.h"
#include "ui/templates/EventTemplates.h"
#include "ui/templates/OfferTemplates.h"
#include "ui/templates/ScreenContent.h"
#include "ui/templates/UiBuild.h"

namespace UI::Templates {

using namespace Build;
using Platform::Registry;
using Platform::Vector2;

namespace {

// Anchors are fractions of the parent, so an offset from kBottom has a positive y to go up, and
// one from kTop a negative y to go down.
constexpr Vector2 kBottom{0.5f, 0.0f};
constexpr Vector2 kTop{0.5f, 1.0f};
// Canvas units from the top to the title's centre: under the HUD's strip and
// its buttons (their lowest edge is 395 units down).
constexpr float kTitleBelowTop = 540;
// Pairs with kIconIds by index: entry 1 gives an object named "IconGarage" with the text id
// "menu_garage". Both arrays must keep the same order, and BottomButton's loop count of 5 must
// change with their length.
constexpr const char* kIconNames[] = {"IconBank", "IconGarage", "IconLook", "IconGuns", "IconMissions"};
constexpr const char* kIconIds[] = {"menu_bank", "menu_garage", "menu_outfits", "menu_guns", "menu_map"};

// A bottom button: every icon variant under "Content/icon", the menu shows
// the one it names.
LockableButton* BottomButton(const std::string& name, Platform::GameObject& parent, float x) {
  // The button's own label is left empty, because the visible text comes from the icon variants
  // built below.
  Platform::Button* button = Button(name, parent, "", {196, 170}, {x, 0}, Palette::Blue);
  Platform::GameObject& go = button->GetGameObject();
  Platform::RectTransform* content = Rect("Content", go, {196, 170});
  Platform::RectTransform* icons = Rect("icon", content->GetGameObject(), {196, 170});
  // The five variants are stacked on the same spot and none is switched off here, so the caption
  // is only readable once the menu has picked one.
  for (int i = 0; i < 5; ++i) Localised(kIconNames[i], icons->GetGameObject(), kIconIds[i], 40, {186, 80}, {0, 10});
  Panel("Shadow", icons->GetGameObject(), {196, 12}, {0, -79}, Palette::Strip)->raycastTarget = false;
  Panel("Mark", content->GetGameObject(), {36, 36}, {78, 67}, Palette::Red)->raycastTarget = false;
  // The lock is a sibling of Content, not a child, so either can be switched without the other.
  // Its "locked" text is a child and therefore comes and goes with it.
  Platform::Image* lock = Panel("Lock", go, {196, 170}, {0, 0}, Palette::Grey);
  lock->raycastTarget = false;
  Localised("Text", lock->GetGameObject(), "locked", 40, {186, 80});
  auto* lockable = go.AddComponent<LockableButton>();
  lockable->_lock = &lock->GetGameObject();
  lockable->_icon = &icons->GetGameObject();
  // The field receives the whole Content rect, not a text component. The icons and the mark are
  // children of that rect, so hiding it hides them too, while _icon covers the icon variants and
  // their shadow alone.
  lockable->_text = &content->GetGameObject();
  return lockable;
}

// Builds the home screen from the top down: title and event banner, offer banners, start button,
// then the row of five bottom buttons. Several parts share a place and are meant to be shown in
// turn, so a change to one position usually has to be made to its partner as well.
Platform::GameObject* Menu() {
  Platform::GameObject* root = Root("MainMenu");
  auto* menu = root->AddComponent<MainMenu>();
  // The title and the event banner hang below the HUD, from the safe area's top.
  Platform::Text* logo = Label("Logo", *root, "VANTAGE", 140, {1000, 200}, {0, -kTitleBelowTop}, kTop);
  logo->color = Palette::Gold;
  logo->GetGameObject().AddComponent<AdjustToSafeArea>()->align = SafeAreaAlign::Top;
  menu->_logo = &logo->GetGameObject();
  // Placed exactly where the logo is, so the menu has to show one or the other. The safe-area
  // component sits on this outer panel, which moves the banner built inside it along.
  Platform::Image* event = Panel("EventBanner", *root, {900, 200}, {0, -kTitleBelowTop}, Palette::Panel, kTop);
  event->GetGameObject().AddComponent<AdjustToSafeArea>()->align = SafeAreaAlign::Top;
  menu->_eventBanner = EventBannerIn(event->GetGameObject());
  // Both offer banners take the same place and are built inactive. At 420 wide and centred on -270
  // they reach from -480 to -60, clear of the promotion's place, which starts at 380 - 120 = 260.
  menu->_starterPackBanner = StarterPackBannerIn(*root, {-270, 160});
  menu->_gunOfferBanner = GunOfferBannerIn(*root, {-270, 160});
  // The SDK draws its cross-promotion itself; this only marks its place.
  menu->_tolvPromo = &Rect("TolvPromo", *root, {240, 160}, {380, 120})->GetGameObject();

  // Its centre is 290 units above that of the button row. With half heights of 100 and 90, that
  // leaves a gap of 100 units.
  menu->_startButton = TextButton("StartButton", *root, "play", {600, 200}, {0, 620}, Palette::Green, kBottom);
  Platform::RectTransform* customize = Rect("CustomizeUi", *root, {1060, 180}, {0, 330}, kBottom);
  menu->_customizeUi = &customize->GetGameObject();
  Platform::GameObject& row = customize->GetGameObject();
  // The buttons are 196 wide and 212 apart, which leaves gaps of 16. The outermost edge is at 424
  // + 98 = 522, just inside the row's half width of 530, so a sixth button would need a new
  // spacing.
  menu->bankButton = BottomButton("BankButton", row, -424);
  menu->garageButton = BottomButton("GarageButton", row, -212);
  menu->lookButton = BottomButton("LookButton", row, 0);
  menu->gunsButton = BottomButton("GunsButton", row, 212);
  menu->_mapButton = BottomButton("MapButton", row, 424);
  return root;
}

// A labelled on/off switch row inside the settings panel.
SwitchButton* SwitchRow(Platform::GameObject& panel, const std::string& name, const std::string& id, float y) {
  // The name is only a prefix: "Sound" gives the objects "SoundLabel" and "SoundSwitch". The
  // visible caption comes from the separate text id.
  Localised(name + "Label", panel, id, 56, {420, 100}, {-170, y});
  Platform::Button* button = Button(name + "Switch", panel, "", {240, 110}, {230, y}, Palette::Grey);
  Platform::GameObject& go = button->GetGameObject();
  // The On and Off panels cover the same area as the button, and each carries its own text, so the
  // switch changes its look by showing one of them. Neither takes raycasts, which leaves the taps
  // to the button underneath.
  Platform::Image* on = Panel("On", go, {240, 110}, {0, 0}, Palette::Green);
  on->raycastTarget = false;
  // Both state texts start empty and are handed to the switch component through its text fields.
  Platform::Text* onText = Label("Text", on->GetGameObject(), "", 52, {220, 90});
  Platform::Image* off = Panel("Off", go, {240, 110}, {0, 0}, Palette::Red);
  off->raycastTarget = false;
  Platform::Text* offText = Label("Text", off->GetGameObject(), "", 52, {220, 90});
  auto* sw = go.AddComponent<SwitchButton>();
  sw->_onState = &on->GetGameObject();
  sw->_offState = &off->GetGameObject();
  sw->_onTextField = onText;
  sw->_offTextField = offText;
  return sw;
}

// Builds the settings or the pause screen. The Screen type decides which component and which extra
// parts are built, while the pause flag only picks the title, so the caller must keep the two in
// step. Parts outside the if constexpr blocks need fields of the same name in both screen classes.
template <typename Screen>
Platform::GameObject* SettingsLike(const char* name, bool pause) {
  Platform::GameObject* root = Root(name);
  Dimmer(*root);
  auto* screen = root->AddComponent<Screen>();
  Platform::Image* panel = Panel("Center", *root, {940, 1320}, {0, 40}, Palette::Panel);
  Platform::GameObject& p = panel->GetGameObject();
  screen->_centerAnimator = Animated(p, kPopupAnimator);
  Localised("Title", p, pause ? "pause" : "settings", 80, {800, 110}, {0, 570});
  // The switch rows are 140 units apart and the switches 110 high, which leaves 30 between them. A
  // new row would run into the consent button at -170.
  screen->_soundsSwitchButton = SwitchRow(p, "Sound", "sound", 400);
  screen->_musicSwitchButton = SwitchRow(p, "Music", "music", 260);
  screen->_hapticSwitchButton = SwitchRow(p, "Haptic", "haptics", 120);
  screen->_bloodSwitchButton = SwitchRow(p, "Blood", "blood", -20);
  screen->_gdprButton = TextButton("ConsentButton", p, "privacy", {420, 120}, {0, -170}, Palette::Blue);
  Platform::RectTransform* idfa = Rect("Idfa", p, {900, 200}, {0, -340});
  screen->_idfaText = Label("IdfaText", idfa->GetGameObject(), "", 40, {900, 70}, {0, 50});
  screen->_copyIdfaButton = TextButton("CopyButton", idfa->GetGameObject(), "copy", {220, 110}, {0, -45}, Palette::Grey);
  Platform::Text* version = Label("Version", p, "", 40, {800, 70}, {0, -480});
  screen->_versionTextField = version;
  if constexpr (!std::is_same_v<Screen, PauseScreen>) {
    // The version line counts quick clicks on it (the pause screen's home
    // button sits just below, so only the settings screen's takes them).
    version->raycastTarget = true;
    // The click counter needs the line above it: the label has to take raycasts to receive clicks.
    // On the pause screen the version line would reach down to -480 - 35 = -515, while the home
    // button begins at -570 + 65 = -505, so the two would compete for taps.
    version->GetGameObject().AddComponent<Game::Components::ClickController>();
  }
  screen->_idfaCopied = Platform::Template{"UI/Widgets/FlyText"};
  // Anchored to the panel's top right corner. Half of 170 is 85 and half of 130 is 65, so the
  // offsets of 100 and 80 leave a margin of 15 on both sides.
  screen->_closeButton = Button("CloseButton", p, "X", {170, 130}, {-100, -80}, Palette::Red, {1.0f, 1.0f});
  // The discarded branch is not instantiated for other screens, so _homeButton and
  // _unscaledAnimators need to exist on PauseScreen only.
  if constexpr (std::is_same_v<Screen, PauseScreen>) {
    screen->_homeButton = TextButton("HomeButton", p, "home", {420, 130}, {0, -570}, Palette::Orange);
    // Has to follow the assignment of _centerAnimator above, or an unset animator would go into
    // the list.
    screen->_unscaledAnimators.push_back(screen->_centerAnimator);
  }
  return root;
}

// Builds the rating popup: a row of five star buttons managed by one controller, the rate button
// and the store mark. The screen reaches the stars through the controller only.
Platform::GameObject* Rate() {
  Platform::GameObject* root = Root("AndroidRateGameScreen");
  Dimmer(*root);
  auto* screen = root->AddComponent<AndroidRateGameScreen>();
  Platform::Image* panel = Panel("Center", *root, {940, 900}, {0, 40}, Palette::Panel);
  Platform::GameObject& p = panel->GetGameObject();
  Localised("Title", p, "rate_title", 72, {860, 110}, {0, 330});
  Platform::RectTransform* starsRow = Rect("Stars", p, {900, 170}, {0, 120});
  auto* stars = starsRow->GetGameObject().AddComponent<RateStarsController>();
  for (int i = 0; i < 5; ++i) {
    // Object names count from 1 but _index counts from 0, so "Star1" has index 0. The x positions
    // run -360, -180, 0, 180, 360, and with buttons 160 wide the gaps are 20.
    Platform::Button* b = Button("Star" + std::to_string(i + 1), starsRow->GetGameObject(), "", {160, 160},
                                 {-360.0f + 180.0f * i, 0}, Palette::Strip);
    // The gold and the grey star lie on the same spot, so a star changes its look by switching
    // between the two objects.
    Platform::Image* on = Icon("On", b->GetGameObject(), Icons::kStar, {130, 130}, {0, 0}, Palette::Gold);
    Platform::Image* off = Icon("Off", b->GetGameObject(), Icons::kStar, {130, 130}, {0, 0}, Palette::Grey);
    auto* star = b->GetGameObject().AddComponent<RateStar>();
    star->_index = i;
    star->_onImage = &on->GetGameObject();
    star->_offImage = &off->GetGameObject();
    // Added in loop order, so a star's position in the list equals its _index.
    stars->_stars.emplace_back(star);
  }
  screen->_rateStars = stars;
  screen->_rateButton = TextButton("RateButton", p, "rate", {460, 140}, {0, -120}, Palette::Green);
  // The store's mark beside the title: this build shows the Android one.
  Platform::Image* store = Icon("StoreIcon", p, Icons::kStar, {90, 90}, {-380, 330}, Palette::White);
  auto* icon = store->GetGameObject().AddComponent<Game::Components::PlatformIconSelector>();
  icon->IosIcon = "shape:rounded";
  icon->AndroidIcon = "shape:triangle";
  screen->_closeButton = Button("CloseButton", p, "X", {170, 130}, {-100, -80}, Palette::Red, {1.0f, 1.0f});
  return root;
}

}  // namespace

// Screens are registered as functions, not as finished objects. Menu and Rate take no arguments
// and are passed directly; the other two need a lambda to fill in the screen type, the name and
// the matching pause flag.
void RegisterMenus() {
  Registry& r = Registry::Instance();
  r.RegisterTemplate("UI/Screens/MainMenu", Menu);
  r.RegisterTemplate("UI/Screens/SettingsScreen", [] { return SettingsLike<SettingsScreen>("SettingsScreen", false); });
  r.RegisterTemplate("UI/Screens/PauseScreen", [] { return SettingsLike<PauseScreen>("PauseScreen", true); });
  r.RegisterTemplate("UI/Screens/AndroidRateGameScreen", Rate);
}

}  // namespace UI::Templates
