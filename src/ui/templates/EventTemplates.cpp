// The live-event screens (27-31) and the home banner's content on the
// 1080x1920 reference canvas: the event popup, the not-enough-energy popup,
// the city's menu, the wave reward and the progress dots.
#include "platform/engine/Scenes.h"
#include "skins/content/SkinTemplates.h"
#include "ui/events/EventBanner.h"
#include "ui/events/EventMainMenu.h"
#include "ui/events/EventPopup.h"
#include "ui/events/EventProgress.h"
#include "ui/events/EventRewardScreen.h"
#include "ui/events/NotEnoughEnergyScreen.h"
#include "ui/framework/SimpleRewardedButtonHandler.h"
#include "ui/hud/FlyingMoney.h"
#include "ui/templates/EventTemplates.h"
#include "ui/templates/OfferTemplates.h"
#include "ui/templates/ScreenContent.h"
#include "ui/templates/UiBuild.h"

namespace UI::Templates {

using namespace Build;
using Platform::GameObject;
using Platform::Vector2;

namespace {

// One name for the energy picture wherever it appears: as an icon, inside texts and on the flying
// icon, so the three always match.
constexpr const char* kEnergySprite = "shape:triangle";
// Main's flight asks for this path and RegisterEvents registers it, both through this constant.
constexpr const char* kFlyEnergy = "UI/Widgets/EventFlyEnergy";
constexpr const char* kButtonAnimator = "UI/Animators/ButtonIn";
constexpr const char* kPointAnimator = "UI/Animators/EventPoint";
// The longest wave, and the most waves, an event may have.
constexpr int kDots = 10;
// Separate from the dots: this one counts the reward pictures that Reward prepares, one coin and
// one gear picture per wave.
constexpr int kWaveIcons = 10;

GameObject* Group(const std::string& name, GameObject& parent, Vector2 size, Vector2 pos = {0, 0},
                  Vector2 anchor = {0.5f, 0.5f}) {
  return &Rect(name, parent, size, pos, anchor)->GetGameObject();
}

// A coloured rectangle that never takes taps, for plates and icons lying over a button or panel.
// Returns the object and not the image, because callers only switch it or put things into it.
GameObject* Flat(const std::string& name, GameObject& parent, Vector2 size, Vector2 pos, Platform::Color color) {
  Platform::Image* image = Panel(name, parent, size, pos, color);
  image->raycastTarget = false;
  return &image->GetGameObject();
}

// Hands the same text back, so it can be wrapped around Label or Localised. It must not get a
// null.
Platform::Text* Tinted(Platform::Text* t, Platform::Color c) {
  t->color = c;
  return t;
}

// Clock and time, with "last chance" in the same place.
struct Clock {
  GameObject* icon;
  Platform::Text* time;
  GameObject* lastChance;
};
// The icon covers -192 to -128 around the given point and the time -120 to 180, so they sit side
// by side. "Last chance" is centred on the point itself and lies over both, which is why the parts
// are returned separately for switching.
Clock Countdown(GameObject& parent, Vector2 pos) {
  Clock c{};
  c.icon = &Icon("Clock", parent, Icons::kRestart, {64, 64}, {pos.x - 160, pos.y}, Palette::White)->GetGameObject();
  c.time = Label("Timer", parent, "", 60, {300, 80}, {pos.x + 30, pos.y});
  c.lastChance =
      &Tinted(Localised("LastChance", parent, "last_chance", 56, {520, 80}, pos), Palette::Gold)->GetGameObject();
  return c;
}

// Builds the popup for both a running and a finished event, and for both kinds of reward. The
// alternatives all exist from the start, and EventPopup gets a pointer to each.
GameObject* Popup() {
  GameObject* root = Root("EventPopup");
  Dimmer(*root);
  auto* popup = root->AddComponent<EventPopup>();
  Platform::Image* panel = Panel("Center", *root, {960, 1440}, {0, 20}, Palette::Panel);
  GameObject& p = panel->GetGameObject();
  Animated(p, kPopupAnimator);
  popup->_headerText = Tinted(Label("Header", p, "", 80, {700, 110}, {-40, 630}), Palette::Gold);
  Platform::Button* close = Button("CloseButton", p, "X", {150, 130}, {-90, -80}, Palette::Red, {1, 1});
  popup->_buttonClose = close;
  // The close button has an animator of its own beside the panel's, and the popup keeps it so that
  // the button can be animated separately.
  popup->_buttonCloseAnimator = Animated(close->GetGameObject(), kButtonAnimator);
  Platform::Image* icon = Panel("Icon", p, {880, 380}, {0, 360}, Palette::Strip);
  icon->raycastTarget = false;
  // The picture keeps its proportions within 880x380 and is not stretched to fill it.
  icon->preserveAspect = true;
  popup->_icon = icon;
  // A child of the icon, so it moves and disappears together with the picture it lies on.
  popup->_eventOverRibbon =
      &Tinted(Localised("EventOver", icon->GetGameObject(), "event_over", 72, {860, 110}), Palette::Red)
           ->GetGameObject();
  // Starts with the standard text, but the popup keeps the pointer and can replace it.
  Platform::Text* description = Localised("Description", p, "event_popup_description", 48, {860, 150}, {0, 100});
  description->wrap = true;
  popup->_descriptionText = description;
  Clock c = Countdown(p, {0, -10});
  popup->_timerIcon = c.icon;
  popup->_timerText = c.time;
  popup->_lastChanceObject = c.lastChance;
  // What the waves pay: an outfit on the dummy, or a pile of cash.
  popup->_dummyParent = Flat("DummyParent", p, {420, 420}, {0, -260}, Palette::Strip);
  popup->_dummyPrefab = Platform::Template{Game::Skins::kCharacterDummyTemplate};
  // Same centre and size as the dummy's plate; the popup has to show the one that fits the reward.
  GameObject* money = Group("Money", p, {420, 420}, {0, -260});
  Icon("Coins", *money, Icons::kCoin, {260, 260}, {0, 0}, Palette::Gold);
  popup->_moneyObject = money;
  popup->_rewardTypeText = Tinted(Label("RewardType", p, "", 56, {860, 80}, {0, -500}), Palette::Gold);
  Platform::Button* play = Button("ContinueButton", p, "", {560, 160}, {0, -630}, Palette::Green);
  popup->_continueButton = play;
  // Looks for a caption the button may have brought along and adds one only if there is none.
  // Without the check, the button could end up with two texts on top of each other.
  popup->_continueButtonText = BaseScreen::GetTextByPath(play->GetGameObject(), "Label");
  if (!popup->_continueButtonText.GetAlive())
    popup->_continueButtonText = Label("Label", play->GetGameObject(), "", 68, {540, 140});
  return root;
}

// Offers three ways on when energy runs out: a video, a purchase, or going back to regular levels.
// The first two stand side by side; the third has a row to itself.
GameObject* NoEnergy() {
  GameObject* root = Root("EventNoEnergy");
  Dimmer(*root);
  auto* screen = root->AddComponent<NotEnoughEnergyScreen>();
  Platform::Image* panel = Panel("Center", *root, {940, 1240}, {0, 40}, Palette::Panel);
  GameObject& p = panel->GetGameObject();
  Animated(p, kPopupAnimator);
  Platform::Text* header = Label("Header", p, "", 68, {680, 110}, {-60, 530});
  // The sprites this text may show inline. The description gets the same two in the same order, so
  // both texts can refer to them alike.
  header->inlineSprites = {Icons::kRestart, kEnergySprite};
  screen->_headerText = header;
  screen->_closeButton = Button("CloseButton", p, "X", {150, 130}, {-90, -80}, Palette::Red, {1, 1});
  Icon("Energy", p, kEnergySprite, {200, 200}, {0, 330}, Palette::Blue);
  Platform::Text* description = Label("Description", p, "", 50, {840, 160}, {0, 150});
  description->wrap = true;
  description->inlineSprites = {Icons::kRestart, kEnergySprite};
  screen->_descriptionText = description;

  // A video for a little energy.
  Platform::Button* free = Button("FreeEnergyButton", p, "", {400, 170}, {-210, -70}, Palette::Green);
  GameObject& f = free->GetGameObject();
  auto* rewarded = f.AddComponent<SimpleRewardedButtonHandler>();
  rewarded->_button = free;
  rewarded->_adsNotAvailableText = Platform::Template{"UI/Widgets/FlyText"};
  // Both icons lie on the same spot, as they show two states of one video.
  rewarded->_watchAdObject = Flat("WatchAd", f, {56, 56}, {-150, 0}, Palette::Gold);
  rewarded->_watchAdLoadingObject = Flat("Loading", f, {56, 56}, {-150, 0}, Palette::Grey);
  Icon("Energy", f, kEnergySprite, {56, 56}, {120, 0}, Palette::Blue);
  screen->_freeEnergyText = Label("Count", f, "", 64, {200, 120}, {0, 0});
  screen->_freeEnergyButton = rewarded;

  // A purchase for a lot.
  Platform::Button* paid = Button("PayedEnergyButton", p, "", {400, 170}, {210, -70}, Palette::Orange);
  GameObject& pd = paid->GetGameObject();
  // The price has its own label, so a caption made by Button would lie under it. A button without
  // one is fine: the lookup then gives null and nothing is hidden.
  if (auto* label = BaseScreen::GetTextByPath(pd, "Label")) label->GetGameObject().SetActive(false);
  // Placed on the panel and not in the button, whose top is at -70 + 85 = 15. The amount bought
  // stands above it, its box starting at 20.
  Icon("Energy", p, kEnergySprite, {56, 56}, {320, 60}, Palette::Blue);
  screen->_payedEnergyText = Tinted(Label("PayedCount", p, "", 60, {260, 80}, {190, 60}), Palette::Gold);
  screen->_payedEnergyButtonText = Label("Price", pd, "", 64, {380, 150});
  screen->_payedEnergyButton = paid;

  screen->_playRegularLevelsButton =
      TextButton("PlayRegularLevelsButton", p, "play_regular_levels", {620, 150}, {0, -420}, Palette::Blue);
  return root;
}

// Builds the city's menu. There is no dimmer, unlike in the popups here, so whatever lies behind
// the menu stays visible. Nearly everything goes into Content, which makes it possible to hide the
// menu with one switch.
GameObject* Main() {
  GameObject* root = Root("EventMain");
  auto* menu = root->AddComponent<EventMainMenu>();
  // Everything the not-enough-energy popup hides under it.
  GameObject* content = Group("Content", *root, {1080, 1920});
  // From here on the content follows the size of its parent; the 1080x1920 above is only the
  // starting size. The edge anchors used below then hold on taller or wider screens too.
  Platform::RectTransform::Of(*content)->Stretch();
  menu->_objectsToToggleOnNoEnergyScreen.push_back(content);
  menu->_backButton = Button("BackButton", *content, "<", {170, 150}, {110, -470}, Palette::Blue, {0, 1});
  menu->_infoButton = Button("InfoButton", *content, "?", {170, 150}, {-110, -470}, Palette::Blue, {1, 1});

  // The whole plate is a button, so a tap on the time works as well as one on its description.
  Platform::Button* timer = Button("TimerButton", *content, "", {560, 170}, {0, -470}, Palette::Strip, {0.5f, 1});
  GameObject& t = timer->GetGameObject();
  if (auto* label = BaseScreen::GetTextByPath(t, "Label")) label->GetGameObject().SetActive(false);
  menu->_timerDescriptionText = Tinted(Label("Description", t, "", 44, {540, 60}, {0, 40}), Palette::Gold);
  Icon("Clock", t, Icons::kRestart, {56, 56}, {-150, -35}, Palette::White);
  menu->_timerText = Label("Timer", t, "", 56, {320, 70}, {30, -35});
  menu->_timerButton = timer;

  // Anchored to the bottom centre, so 330 is measured up from the lower edge.
  Platform::Button* play = Button("PlayButton", *content, "", {560, 200}, {0, 330}, Palette::Green, {0.5f, 0});
  GameObject& pl = play->GetGameObject();
  if (auto* label = BaseScreen::GetTextByPath(pl, "Label")) label->GetGameObject().SetActive(false);
  Localised("Play", pl, "play", 76, {300, 120}, {-80, 0});
  Platform::Image* cost = Icon("Energy", pl, kEnergySprite, {70, 70}, {160, 0}, Palette::Blue);
  // The row is "Play", the energy icon and the cost. The cost's box ends at 230 + 50 = 280,
  // exactly at the button's edge, so a wider one would stick out.
  menu->_energyText = Label("Cost", pl, "", 60, {100, 80}, {230, 0});
  Animated(pl, kButtonAnimator);
  // The cost flies from the level bar's counter into the button, one icon a point.
  auto* flight = pl.AddComponent<Elements::FlyingMoney>();
  flight->_flyMoneyPrefab = Platform::Template{kFlyEnergy};
  flight->_moneyPerSpawn = 1;
  flight->_totalDuration = 1.0f;
  // The icons land on the energy picture inside the button. Only the target is fixed here; the
  // starting point is not set in this function.
  flight->FlyTarget = &cost->GetGameObject();
  menu->_playButton = play;

  menu->_starterPackBanner = StarterPackBannerIn(*content, {-270, 160});
  // Same position as the starter pack's banner, so the menu has room for one of them at a time.
  menu->_gunOfferBanner = GunOfferBannerIn(*content, {-270, 160});
  // The SDK draws its cross-promotion itself; this only marks its place.
  menu->_tolvPromo = Group("TolvPromo", *root, {240, 160}, {380, 120}, {0.5f, 0});
  return root;
}

// Builds the reward for every possible wave in advance. The screen then picks the pictures by
// index and fills in the texts, and creates none of these icons itself.
GameObject* Reward() {
  GameObject* root = Root("EventReward");
  Dimmer(*root);
  auto* screen = root->AddComponent<EventRewardScreen>();
  Platform::Image* panel = Panel("Center", *root, {940, 1300}, {0, 40}, Palette::Panel);
  GameObject& p = panel->GetGameObject();
  Animated(p, kPopupAnimator);
  screen->_waveText = Tinted(Label("Wave", p, "", 80, {860, 110}, {0, 560}), Palette::Gold);
  screen->_eventCompletedRibbon =
      &Tinted(Localised("Completed", p, "event_completed", 64, {860, 90}, {0, 450}), Palette::Green)->GetGameObject();
  screen->_rewardSlot = Flat("RewardSlot", p, {560, 460}, {0, 160}, Palette::Strip);
  // Each turn adds one coin and one gear picture, so entry i of both lists belongs to the same
  // size step. The names count from 1 while the lists count from 0: "Money1" is entry 0.
  for (int i = 0; i < kWaveIcons; ++i) {
    // All coin groups share one place over the reward slot, and all gear groups share another, so
    // only one of each should be active.
    GameObject* coins = Group("Money" + std::to_string(i + 1), p, {300, 300}, {0, 160});
    // Grows by 12 a step, from 120 to 228 units, and stays within its group of 300. The gears grow
    // from 100 to 145 within 160.
    Icon("Coins", *coins, Icons::kCoin, {120.0f + 12 * i, 120.0f + 12 * i}, {0, 0}, Palette::Gold);
    screen->_moneyIcons.push_back(coins);
    GameObject* gears = Group("Gears" + std::to_string(i + 1), p, {160, 160}, {-90, -160});
    Icon("Gears", *gears, Icons::kGear, {100.0f + 5 * i, 100.0f + 5 * i}, {0, 0}, Palette::Grey);
    screen->_gearsIcons.push_back(gears);
  }
  screen->_gearsCountText = Label("GearsCount", p, "", 72, {240, 100}, {90, -160});
  Platform::Text* description = Label("Description", p, "", 50, {860, 130}, {0, -330});
  description->wrap = true;
  screen->_descriptionText = description;
  screen->_continueButton = TextButton("ContinueButton", p, "continue", {520, 160}, {0, -520}, Palette::Green);
  return root;
}

// Makes one progress point at the given x, with three coloured plates on top of each other for its
// states. The animator sits on the point itself, so it moves all three together.
GameObject* Dot(GameObject& parent, int index, float x) {
  GameObject* go = Group("Point" + std::to_string(index + 1), parent, {70, 70}, {x, 0});
  auto* point = go->AddComponent<EventMenuPoint>();
  point->_grayState = Flat("Gray", *go, {56, 56}, {0, 0}, Palette::Grey);
  point->_yellowState = Flat("Yellow", *go, {64, 64}, {0, 0}, Palette::Gold);
  point->_greenState = Flat("Green", *go, {60, 60}, {0, 0}, Palette::Green);
  point->_animator = Animated(*go, kPointAnimator);
  // Has to come after the three plates are assigned, because it switches between them. Until this
  // call all three are active at once.
  point->SetGrayState();
  return go;
}

// Builds the strip with the largest number of points; a shorter wave needs the rest hidden by the
// screen.
GameObject* Progress() {
  GameObject* root = Root("EventProgress");
  auto* screen = root->AddComponent<EventProgress>();
  Platform::Image* strip = Panel("Strip", *root, {900, 190}, {0, -700}, Palette::Strip, {0.5f, 1});
  strip->raycastTarget = false;
  GameObject& s = strip->GetGameObject();
  screen->_waveText = Label("Wave", s, "", 56, {860, 70}, {0, 45});
  GameObject* row = Group("Points", s, {860, 80}, {0, -40});
  // Centres run from -405 to 405 in steps of 90: ten points have nine gaps, and 9 * 90 = 810 is
  // split evenly around the middle. A change to kDots needs a new starting value to stay centred.
  for (int i = 0; i < kDots; ++i)
    if (GameObject* dot = Dot(*row, i, -405 + 90.0f * i)) screen->_points.push_back(dot->GetComponent<EventMenuPoint>());
  return root;
}

GameObject* FlyEnergy() {
  GameObject* root = Root("EventFlyEnergy");
  Platform::RectTransform::Of(*root)->sizeDelta = {64, 64};
  auto* image = root->AddComponent<Platform::Image>();
  image->SetSprite(kEnergySprite);
  image->color = Palette::Blue;
  // The icons fly across the menu and would otherwise catch taps meant for the buttons below.
  image->raycastTarget = false;
  return root;
}

}  // namespace

// Fills an object the caller already has and returns that same object, unlike the builders above,
// which make their own root. Call it once for each banner: a second call would add the components
// and children again.
Platform::GameObject* EventBannerIn(Platform::GameObject& banner) {
  auto* component = banner.AddComponent<EventBanner>();
  Platform::Button* show = banner.AddComponent<Platform::Button>();
  component->_buttonShow = show;
  component->_iconType = Panel("Icon", banner, {180, 180}, {-340, 0}, Palette::Orange);
  component->_iconType->raycastTarget = false;

  // Covers the same area as the "NextEvent" group, with title and timer at the same places, so the
  // banner looks alike in both states. The icon stays outside both groups and is shared by them.
  GameObject* current = Group("CurrentEvent", banner, {860, 180});
  Localised("Title", *current, "event_banner", 56, {560, 80}, {80, 40});
  component->_timerText = Label("Timer", *current, "", 56, {360, 70}, {80, -40});
  // Inside the current-event group, so the hint disappears with it and cannot point at an event
  // that has not begun.
  GameObject* hand = Group("TutorialHand", *current, {120, 120}, {380, -70});
  Platform::Image* cursor = Icon("Cursor", *hand, "shape:arrow", {110, 110}, {0, 0}, Palette::White);
  component->_iconCursor = cursor;
  component->_tutorialHand = hand;
  component->_currentEventGO = current;

  GameObject* next = Group("NextEvent", banner, {860, 180});
  Localised("Title", *next, "next_event", 52, {560, 80}, {80, 40});
  component->_nextEventTimeText = Label("Timer", *next, "", 56, {360, 70}, {80, -40});
  component->_nextEventGO = next;
  return &banner;
}

// Makes the screens and the flying icon known by path. The home banner is missing from the list
// because EventBannerIn builds it straight into an existing object.
void RegisterEvents() {
  auto& registry = Platform::Registry::Instance();
  registry.RegisterTemplate("UI/Screens/EventPopup", Popup);
  registry.RegisterTemplate("UI/Screens/EventNoEnergy", NoEnergy);
  registry.RegisterTemplate("UI/Screens/EventMain", Main);
  registry.RegisterTemplate("UI/Screens/EventReward", Reward);
  registry.RegisterTemplate("UI/Screens/EventProgress", Progress);
  registry.RegisterTemplate(kFlyEnergy, FlyEnergy);
}

}  // namespace UI::Templates
