// The bank (screen 20), the not-enough-gears popup (32), the gears offer (33)
// and the gears tutorial (34) on the 1080x1920 reference canvas.
#include "core/components/AnimationEventHandler.h"
#include "platform/engine/Scenes.h"
#include "ui/economy/BankScreen.h"
#include "ui/economy/GearsOfferScreen.h"
#include "ui/economy/GearsTutorialScreen.h"
#include "ui/economy/NotEnoughGearsScreen.h"
#include "ui/templates/ScreenContent.h"
#include "ui/templates/UiBuild.h"

namespace UI::Templates {

using namespace Build;
using Platform::GameObject;
using Platform::Vector2;

namespace {

// The win screen registers the flying icons.
constexpr const char* kFlyCoin = "UI/Widgets/FlyCoin";
// Only the paths are held here. The icons have to be registered by the time a flight creates its
// first one.
constexpr const char* kFlyGear = "UI/Widgets/FlyGear";
constexpr const char* kTutorialAnimator = "UI/Animators/GearsTutorial";

// An invisible rectangle that gathers parts, so that they can be placed and switched on or off as
// one.
GameObject* Group(const std::string& name, GameObject& parent, Vector2 size, Vector2 pos = {0, 0}) {
  return &Rect(name, parent, size, pos)->GetGameObject();
}

// Adds a coin or gear flight that starts from the given object, here a buy button. The target is
// not set at this point.
Elements::FlyingMoney* Flight(GameObject& go, const char* icon) {
  auto* flight = go.AddComponent<Elements::FlyingMoney>();
  flight->_flyMoneyPrefab = Platform::Template{icon};
  flight->FlySource = &go;
  return flight;
}

// Returns the text it was given, so a label can be coloured in the same expression that creates
// it. The text must not be null.
Platform::Text* Gold(Platform::Text* t) {
  t->color = Palette::Gold;
  return t;
}

// A buy button with its price in the child "Price".
Platform::Button* BuyButton(GameObject& parent, Vector2 size, Vector2 pos) {
  // The button's own caption stays empty; the price is a separate child. Bank finds that child by
  // the name "Price", so renaming it breaks the lookup there.
  Platform::Button* b = Button("Buy", parent, "", size, pos, Palette::Green);
  Label("Price", b->GetGameObject(), "", 60, {size.x - 20, size.y - 20});
  return b;
}

// One coin pack: coins icon, amount and its buy button, which flies the coins in.
void Pack(BankScreen& bank, GameObject& parent, int layout, int tier, float y, float height) {
  // Tier picks name, size, coins per icon and target fields and must be 0 to 2, because it indexes
  // arrays of three. Layout is the slot within those fields: 0 for the default state, 1 for the
  // gears state. The same pack thus exists twice, and both copies must be given the same price and
  // amount.
  static constexpr const char* kNames[] = {"SmallPack", "BigPack", "HugePack"};
  Platform::Image* row = Panel(kNames[tier], parent, {880, height}, {0, y}, Palette::Strip);
  row->raycastTarget = false;
  GameObject& r = row->GetGameObject();
  // Bigger packs get bigger icons: 90, 110 and 130 units for tiers 0, 1 and 2.
  Icon("Coins", r, Icons::kCoin, {90 + 20.0f * tier, 90 + 20.0f * tier}, {-340, 0}, Palette::Gold);
  Platform::Text* amount = Gold(Label("Amount", r, "", 76, {360, 100}, {-90, 0}));
  // Keeps a margin of 25 above and below, so the button follows the row: 210 high in a row of 260,
  // 150 in a row of 200.
  Platform::Button* buy = BuyButton(r, {320, height - 50}, {250, 0});
  // Coins per icon: a few dozen icons for each pack at its default worth.
  static constexpr int kCoinsPerIcon[] = {20, 200, 400};
  Elements::FlyingMoney* flight = Flight(buy->GetGameObject(), kFlyCoin);
  flight->_moneyPerSpawn = kCoinsPerIcon[tier];
  // Flights are stored in call order. Bank builds the three default packs before the three
  // gears-state packs, so a pack's flight is at layout * 3 + tier: the big pack of the gears state
  // is at 3 + 1 = 4.
  bank._flyingMonies.push_back(flight);
  // Pointers to the bank's own members, so the assignments below write into the screen and not
  // into copies.
  BankScreen::Buttons* buttons[] = {&bank._smallMoneyButtons, &bank._bigMoneyButtons, &bank._hugeMoneyButtons};
  BankScreen::Texts* texts[] = {&bank._smallRewardCountTexts, &bank._bigRewardCountTexts, &bank._hugeRewardCountTexts};
  (*buttons[tier])[layout] = buy;
  (*texts[tier])[layout] = amount;
}

// The countdown of an offer: clock and time, or "last chance" once it is over.
struct Countdown {
  Platform::Text* timer;
  GameObject* clock;
  GameObject* lastChance;
};
// Builds both looks of the countdown around one point: the clock on the left and the time on the
// right, or the "last chance" text across both. The caller stores the three pointers in its
// screen, which has to hide one look when it shows the other.
Countdown Clock(GameObject& parent, Vector2 pos) {
  Countdown c{};
  Platform::Image* clock = Panel("Clock", parent, {60, 60}, {pos.x - 150, pos.y}, Palette::White);
  clock->raycastTarget = false;
  c.clock = &clock->GetGameObject();
  c.timer = Label("Timer", parent, "", 56, {280, 70}, {pos.x + 30, pos.y});
  c.lastChance = &Gold(Localised("LastChance", parent, "last_chance", 52, {420, 70}, pos))->GetGameObject();
  return c;
}

// Builds the bank with two complete layouts, one of packs alone and one with a gears offer above
// smaller packs. Both share the same place in the panel, and the screen shows the one it needs
// through _defaultState and _gearsState.
GameObject* Bank() {
  GameObject* root = Root("BankScreen");
  Dimmer(*root);
  auto* bank = root->AddComponent<BankScreen>();
  // The counters at the top corners, as on the win screen.
  bank->_moneyHeader = &Rect("MoneyHeader", *root, {300, 90}, {180, -60}, {0, 1})->GetGameObject();
  bank->_gearsParent = &Rect("GearsParent", *root, {300, 90}, {-180, -60}, {1, 1})->GetGameObject();

  Platform::Image* panel = Panel("Center", *root, {960, 1440}, {0, -40}, Palette::Panel);
  GameObject& p = panel->GetGameObject();
  bank->_animator = Animated(p, kPopupAnimator);
  Localised("Title", p, "menu_bank", 84, {700, 110}, {0, 640});
  // Anchored to the panel's top right corner, so the offsets are negative: 90 to the left and 80
  // down from it.
  bank->_buttonsClose.push_back(Button("CloseButton", p, "X", {150, 130}, {-90, -80}, Palette::Red, {1, 1}));

  GameObject* plain = Group("DefaultState", p, {960, 1100}, {0, 20});
  // Rows are centred at 380, 90 and -200. A step of 290 for a height of 260 leaves gaps of 30.
  for (int tier = 0; tier < 3; ++tier) Pack(*bank, *plain, 0, tier, 380 - 290.0f * tier, 260);
  bank->_defaultState = plain;

  GameObject* gears = Group("GearsState", p, {960, 1100}, {0, 20});
  Platform::Image* offer = Panel("GearsOffer", *gears, {880, 330}, {0, 390}, Palette::Orange);
  offer->raycastTarget = false;
  GameObject& o = offer->GetGameObject();
  Icon("Gears", o, Icons::kGear, {120, 120}, {-340, 50}, Palette::Grey);
  bank->_gearsCountText = Label("Count", o, "", 84, {300, 110}, {-120, 50});
  Platform::Button* buyGears = BuyButton(o, {320, 130}, {250, 60});
  bank->_gearsBuyButton = buyGears;
  // Fetches the child that BuyButton has just made, as that helper returns only the button.
  bank->_gearsPriceText = BaseScreen::GetTextByPath(buyGears->GetGameObject(), "Price");
  bank->_flyingGears = Flight(buyGears->GetGameObject(), kFlyGear);
  Countdown c = Clock(o, {0, -100});
  bank->_gearsTimerText = c.timer;
  bank->_clockIcon = c.clock;
  bank->_lastChanceGO = c.lastChance;
  // The rows move down and shrink to make room for the offer, whose lower edge is at 390 - 165 =
  // 225. The first row is centred at 110 and ends at 210, and steps of 220 leave gaps of 20.
  for (int tier = 0; tier < 3; ++tier) Pack(*bank, *gears, 1, tier, 110 - 220.0f * tier, 200);
  bank->_gearsState = gears;

  // A strip below both layouts with two halves, missing coins on the left and missing gears on the
  // right. Each half is a group of its own, so either can be shown without the other, and the
  // whole plate can be hidden at once.
  Platform::Image* plate = Panel("ResourcesPlate", p, {880, 130}, {0, -620}, Palette::Red);
  plate->raycastTarget = false;
  GameObject& pl = plate->GetGameObject();
  GameObject* money = Group("NotEnoughMoney", pl, {400, 120}, {-210, 0});
  Icon("Coins", *money, Icons::kCoin, {80, 80}, {-120, 0}, Palette::Gold);
  bank->_notEnoughMoneyText = Label("Missing", *money, "", 72, {240, 100}, {60, 0});
  bank->_notEnoughMoneyGO = money;
  GameObject* missingGears = Group("NotEnoughGears", pl, {400, 120}, {210, 0});
  Icon("Gears", *missingGears, Icons::kGear, {80, 80}, {-120, 0}, Palette::Grey);
  bank->_notEnoughGearsText = Label("Missing", *missingGears, "", 72, {240, 100}, {60, 0});
  bank->_notEnoughGearsGO = missingGears;
  bank->_resourcesPlate = &pl;
  return root;
}

GameObject* GearsOffer() {
  GameObject* root = Root("GearsOfferScreen");
  Dimmer(*root);
  auto* screen = root->AddComponent<GearsOfferScreen>();
  Platform::Image* panel = Panel("Center", *root, {920, 1000}, {0, 40}, Palette::Panel);
  GameObject& p = panel->GetGameObject();
  // The animator is not stored, unlike the bank's: this screen gets no pointer to it.
  Animated(p, kPopupAnimator);
  // Left of the close button.
  Localised("Title", p, "gears_offer", 72, {620, 110}, {-60, 420});
  screen->_buttonClose = Button("CloseButton", p, "X", {150, 130}, {-90, -80}, Palette::Red, {1, 1});
  Icon("Gears", p, Icons::kGear, {220, 220}, {-180, 170}, Palette::Grey);
  screen->_gearsCountText = Label("Count", p, "", 110, {360, 140}, {150, 170});
  screen->_discountText = Gold(Label("Discount", p, "", 60, {800, 80}, {0, 10}));
  Countdown c = Clock(p, {0, -110});
  screen->_timerText = c.timer;
  screen->_clockIcon = c.clock;
  screen->_lastChanceObject = c.lastChance;
  // The screen receives just the button; its price text is the child named "Price".
  screen->_buyButton = BuyButton(p, {520, 160}, {0, -320});
  return root;
}

GameObject* GearsTutorial() {
  GameObject* root = Root("GearsTutorialScreen");
  Dimmer(*root);
  auto* screen = root->AddComponent<GearsTutorialScreen>();
  Platform::Image* panel = Panel("Center", *root, {940, 860}, {0, 40}, Palette::Panel);
  GameObject& p = panel->GetGameObject();
  screen->_animator = Animated(p, kTutorialAnimator);
  // On the same object as the animator, so the animation and the receiver of its events stay
  // together.
  screen->_animationEventHandler = p.AddComponent<Game::Components::AnimationEventHandler>();
  Icon("Gears", p, Icons::kGear, {200, 200}, {0, 250}, Palette::Grey);
  Platform::Text* text = Label("Description", p, "", 56, {840, 300}, {0, -20});
  text->wrap = true;
  // Lets the description show the gear picture within the text, which the font alone could not do.
  text->inlineSprites = {Icons::kGear};
  screen->_descriptionText = text;
  screen->_continueButton = TextButton("ContinueButton", p, "continue", {520, 160}, {0, -310}, Palette::Green);
  return root;
}

GameObject* NotEnoughGears() {
  GameObject* root = Root("NotEnoughGears");
  Dimmer(*root);
  auto* screen = root->AddComponent<NotEnoughGearsScreen>();
  Platform::Image* panel = Panel("Center", *root, {920, 940}, {0, 40}, Palette::Panel);
  GameObject& p = panel->GetGameObject();
  Animated(p, kPopupAnimator);
  Localised("Title", p, "not_enough_gears", 64, {660, 110}, {-60, 380});
  screen->_closeButton = Button("CloseButton", p, "X", {150, 130}, {-90, -80}, Palette::Red, {1, 1});
  Icon("Gears", p, Icons::kGear, {200, 200}, {0, 180}, Palette::Grey);
  Localised("Hint", p, "gears_in_events", 52, {840, 80}, {0, 10});
  // This button, the timer group and the tutorial button are all centred at -250. They are three
  // answers to the same situation, and showing two at once would stack them.
  screen->_playEventButton = TextButton("PlayEventButton", p, "play", {520, 160}, {0, -250}, Palette::Green);
  // Groups the caption, the time and the clock, so that a single switch through _timerGO covers
  // all of them.
  GameObject* timer = Group("Timer", p, {700, 160}, {0, -250});
  Localised("NextEvent", *timer, "next_event", 48, {600, 60}, {0, 45});
  screen->_timerText = Label("Time", *timer, "", 64, {400, 80}, {30, -35});
  Panel("Clock", *timer, {60, 60}, {-190, -35}, Palette::White)->raycastTarget = false;
  screen->_timerGO = timer;
  screen->_tutorialButton = TextButton("TutorialButton", p, "continue", {520, 160}, {0, -250}, Palette::Blue);
  return root;
}

}  // namespace

void RegisterEconomy() {
  auto& registry = Platform::Registry::Instance();
  registry.RegisterTemplate("UI/Screens/BankScreen", Bank);
  registry.RegisterTemplate("UI/Screens/GearsOfferScreen", GearsOffer);
  registry.RegisterTemplate("UI/Screens/GearsTutorialScreen", GearsTutorial);
  // The path has no "Screen" at its end, although the class name has. Whoever opens the popup must
  // use exactly this string.
  registry.RegisterTemplate("UI/Screens/NotEnoughGears", NotEnoughGears);
}

}  // namespace UI::Templates
