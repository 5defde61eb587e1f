// The level-complete screen and its widgets, laid out on the 1080x1920
// reference canvas (y up, origin at the centre).
#include "platform/engine/Engine.h"
#include "platform/engine/Scenes.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Mask.h"
#include "skins/content/SkinTemplates.h"
#include "ui/framework/ButtonNoThanks.h"
#include "ui/framework/SimpleRewardedButtonHandler.h"
#include "ui/hud/FlyingMoney.h"
#include "ui/results/ChestOffer.h"
#include "ui/results/GearsPlates.h"
#include "ui/results/MoneyPlate.h"
#include "ui/results/Progress.h"
#include "ui/results/WeaponShop.h"
#include "ui/results/WinScreen.h"
#include "ui/results/WinScreenHeader.h"
#include "ui/templates/MapWidget.h"
#include "ui/templates/ScreenContent.h"
#include "ui/templates/UiBuild.h"

namespace UI::Templates {

using namespace Build;
using namespace WinScreenElements;
using Platform::GameObject;
using Platform::Registry;
using Platform::Vector2;

namespace {

// These names tie each flight to its icon: Flight stores the name, and RegisterWinScreen registers
// the builder under the same one. Change them only here.
constexpr const char* kFlyCoin = "UI/Widgets/FlyCoin";
constexpr const char* kFlyGear = "UI/Widgets/FlyGear";
// Shared by the plain, blue and golden chests, since ChestRow gives it to each chest it makes.
constexpr const char* kChestAnimator = "UI/Animators/Chest";

// Builds a root of its own rather than a child, because each icon is registered as a separate
// template. It ignores taps, so an icon in flight does not block the buttons it passes over.
GameObject* FlyIcon(const char* name, Platform::Color color) {
  GameObject* root = Root(name);
  Platform::RectTransform::Of(*root)->sizeDelta = {64, 64};
  auto* image = root->AddComponent<Platform::Image>();
  image->color = color;
  image->raycastTarget = false;
  return root;
}

// An empty, centred rectangle with no image. It gives a widget one object to carry its component
// and animator, and lets all its parts be hidden together.
GameObject* Group(const std::string& name, GameObject& parent, Vector2 size, Vector2 pos = {0, 0}) {
  return &Rect(name, parent, size, pos)->GetGameObject();
}

// The object is both the holder of the component and the place the icons fly from, so put it on
// the plate or chest that pays out.
Elements::FlyingMoney* Flight(GameObject& go, const char* icon) {
  auto* flight = go.AddComponent<Elements::FlyingMoney>();
  flight->_flyMoneyPrefab = Platform::Template{icon};
  flight->FlySource = &go;
  return flight;
}

// A localised button with a handler that is given two marks, one for an ad to watch and one for
// loading. Callers place a free button or another widget on the same spot when the reward may come
// without an ad.
SimpleRewardedButtonHandler* Rewarded(const std::string& name, GameObject& parent, const std::string& textId,
                                      Vector2 size, Vector2 pos, Platform::Color color = Palette::Blue) {
  Platform::Button* b = TextButton(name, parent, textId, size, pos, color);
  auto* handler = b->GetGameObject().AddComponent<SimpleRewardedButtonHandler>();
  handler->_button = b;
  handler->_adsNotAvailableText = Platform::Template{"UI/Widgets/FlyText"};
  // Both marks sit on the same spot at the button's left end. With a width of 380 the centre is at
  // -190 + 44 = -146, which leaves 16 units between the 56-wide mark and the edge. Both start
  // active, and the handler holds each one separately.
  Platform::Image* watch = Panel("WatchAd", b->GetGameObject(), {56, 56}, {-size.x / 2 + 44, 0}, Palette::Gold);
  watch->raycastTarget = false;
  Platform::Image* loading = Panel("Loading", b->GetGameObject(), {56, 56}, {-size.x / 2 + 44, 0}, Palette::Grey);
  loading->raycastTarget = false;
  handler->_watchAdObject = &watch->GetGameObject();
  handler->_watchAdLoadingObject = &loading->GetGameObject();
  return handler;
}

// Starts hidden, so the screen has to bring it up. The button's own label is left out because the
// component gets two of its own, a big one and a small one, which share the same box and start
// empty.
ButtonNoThanks* NoThanks(GameObject& parent, Vector2 pos) {
  Platform::Button* b = Button("NoThanks", parent, "", {560, 130}, pos, Palette::Grey);
  auto* no = b->GetGameObject().AddComponent<ButtonNoThanks>();
  no->_button = b;
  no->_bigLabel = Label("Big", b->GetGameObject(), "", 60, {540, 110});
  no->_smallLabel = Label("Small", b->GetGameObject(), "", 44, {540, 110});
  b->GetGameObject().SetActive(false);
  return no;
}

// Answers the label it was given, so a label can be made, coloured and stored in one expression.
// Without a colour it sets the same ink that Label has already set.
Platform::Text* Ink(Platform::Text* t, Platform::Color c = Palette::Ink) {
  t->color = c;
  return t;
}

// Three headers lie on top of each other, and all start hidden. Only the one that fits the
// finished level should be turned on.
void Header(WinScreen& screen, GameObject& root) {
  GameObject* go = Group("Header", root, {1000, 300}, {0, 640});
  Animated(*go, kPopupAnimator);
  auto* header = go->AddComponent<WinScreenHeader>();
  // Makes one header with the same layout each time: a localised title above and an empty
  // "TextLevel" below. That label is not stored in any field here, so keep its name and its place
  // under the panel.
  auto variant = [&](const char* name, const char* titleId, Platform::Color color) {
    Platform::Image* panel = Panel(name, *go, {1000, 300}, {0, 0}, color);
    panel->raycastTarget = false;
    Localised("Title", panel->GetGameObject(), titleId, 96, {940, 130}, {0, 60});
    Label("TextLevel", panel->GetGameObject(), "", 64, {700, 90}, {0, -70});
    return &panel->GetGameObject();
  };
  header->_headerNormal = variant("HeaderNormal", "level_complete", Palette::Green);
  header->_headerBoss = variant("HeaderBoss", "boss_defeated", Palette::Red);
  GameObject* special = variant("HeaderSpecial", "special_mission_complete", Palette::Orange);
  header->_headerSpecial = special;
  // The two badges are children of the special header, so they can be seen only while it is on. At
  // -420 and 420 they stand at either end of the 1000-wide panel, 20 units in from its edges.
  header->_headerSpecialSpecial = &Panel("Bonus", *special, {120, 120}, {-420, 0}, Palette::Gold)->GetGameObject();
  header->_headerSpecialEvent = &Panel("Event", *special, {120, 120}, {420, 0}, Palette::Blue)->GetGameObject();
  // The list needs one common type, so the handles are turned into plain pointers to match the
  // third.
  for (auto* h : {header->_headerNormal.GetAlive(), header->_headerBoss.GetAlive(), special}) h->SetActive(false);
  screen._header = header;
}

// The plain and triple plates share one centre, and neither is hidden here. Each has its own coin,
// amount label and coin flight, so a payout can run from the plate on show.
void Money(WinScreen& screen, GameObject& root) {
  GameObject* go = Group("MoneyPlate", root, {900, 260}, {0, 290});
  auto* plate = go->AddComponent<MoneyPlate>();
  plate->_plateAnimator = Animated(*go, kPopupAnimator);
  Platform::Image* plain = Panel("DefaultPlate", *go, {700, 200}, {0, 0}, Palette::Panel);
  plain->raycastTarget = false;
  Icon("Coin", plain->GetGameObject(), Icons::kCoin, {110, 110}, {-200, 0}, Palette::Gold);
  plate->_defaultTextField = Ink(Label("Amount", plain->GetGameObject(), "+0", 110, {420, 150}, {80, 0}), Palette::Gold);
  Flight(plain->GetGameObject(), kFlyCoin);
  plate->_defaultPlate = &plain->GetGameObject();
  Platform::Image* triple = Panel("TriplePlate", *go, {900, 240}, {0, 0}, Palette::Panel);
  triple->raycastTarget = false;
  Icon("Coin", triple->GetGameObject(), Icons::kCoin, {100, 100}, {-360, 0}, Palette::Gold);
  plate->_tripleTextField = Ink(Label("Amount", triple->GetGameObject(), "+0", 96, {300, 140}, {-150, 0}), Palette::Gold);
  // The button spans 30 to 410 across. The amount ends at 0 and the plate's edge is at 450, so
  // widening any of them means moving the others.
  plate->_tripleButton = Rewarded("TripleButton", triple->GetGameObject(), "winscreen_x3", {380, 160}, {220, 0});
  Animated(plate->_tripleButton->GetGameObject(), "UI/Animators/ButtonIn");
  Flight(triple->GetGameObject(), kFlyCoin);
  plate->_triplePlate = &triple->GetGameObject();
  screen._moneyPlate = plate;
}

// Builds one gun card with the parts for every state it can be in. Parts that exclude each other
// share a place: the two strips at the top, and the two buy buttons and the equipped text at the
// bottom. The gun area spans -110 to 190 in height, between the buttons' top at -145 and the
// strips' lower edge at 210.
WeaponShopSlot* Slot(GameObject& parent, const std::string& name, Vector2 pos) {
  Platform::Image* frame = Panel(name, parent, {460, 600}, pos, Palette::Panel);
  frame->raycastTarget = false;
  GameObject& go = frame->GetGameObject();
  go.AddComponent<Platform::Mask>();  // keeps the gun's preview on its card
  auto* slot = go.AddComponent<WeaponShopSlot>();
  slot->_plateAnimator = Animated(go, kPopupAnimator);
  slot->_defaultState = &Panel("Default", go, {440, 80}, {0, 250}, Palette::Strip)->GetGameObject();
  Localised("Offer", *slot->_defaultState.GetAlive(), "winscreen_new_gun", 44, {420, 70});
  slot->_boughtState = &Panel("Bought", go, {440, 80}, {0, 250}, Palette::Green)->GetGameObject();
  Localised("Owned", *slot->_boughtState.GetAlive(), "winscreen_gun_bought", 44, {420, 70});
  // The preview is drawn in the slot's middle; masks keep it inside the frame.
  slot->_gunSlot = &Rect("GunSlot", go, {420, 300}, {0, 40})->GetGameObject();
  Platform::Button* buy = Button("BuyButton", go, "", {380, 130}, {0, -210}, Palette::Green);
  Animated(buy->GetGameObject(), "UI/Animators/ButtonIn");
  Icon("Coin", buy->GetGameObject(), Icons::kCoin, {70, 70}, {-130, 0}, Palette::Gold);
  // The component keeps a list of price labels for this button, while the gears button below has a
  // single one.
  slot->_buyTextFields.push_back(Ink(Label("Price", buy->GetGameObject(), "", 64, {240, 100}, {40, 0})));
  slot->_buyButton = buy;
  Platform::Button* gears = Button("BuyWithGearsButton", go, "", {380, 130}, {0, -210}, Palette::Orange);
  Icon("Gear", gears->GetGameObject(), Icons::kGear, {70, 70}, {-130, 0}, Palette::Grey);
  slot->_gearsPriceText = Ink(Label("Price", gears->GetGameObject(), "", 64, {240, 100}, {40, 0}));
  slot->_buyWithGearsButton = gears;
  slot->_equippedTextField = Localised("Equipped", go, "equipped", 56, {420, 100}, {0, -210});
  // Hidden because it lies where the buy buttons are. The buttons themselves are left active here.
  slot->_equippedTextField->GetGameObject().SetActive(false);
  slot->_notEnoughMoneyPrefab = Platform::Template{"UI/Widgets/FlyText"};
  return slot;
}

// Makes three layouts on the same spot, for two guns, one gun or none, and hands them to the shop
// component. All start hidden, so one has to be chosen and turned on.
void Shop(WinScreen& screen, GameObject& root) {
  GameObject* go = Group("WeaponShop", root, {1080, 900}, {0, -330});
  auto* shop = go->AddComponent<WeaponShop>();
  auto plate = [&](const char* name) {
    GameObject* p = Group(name, *go, {1080, 640}, {0, 60});
    auto* layout = p->AddComponent<WeaponShopPlate>();
    p->SetActive(false);
    return layout;
  };
  WeaponShopPlate* two = plate("TwoSlots");
  // Cards of 460 at -250 and 250 leave a gap of 40 and reach to 480 on each side, inside the 1080
  // canvas. The braces build them from left to right, so Slot0 is made first and is the first
  // entry.
  two->_slots = {Slot(two->GetGameObject(), "Slot0", {-250, 0}), Slot(two->GetGameObject(), "Slot1", {250, 0})};
  WeaponShopPlate* one = plate("OneSlot");
  one->_slots = {Slot(one->GetGameObject(), "Slot0", {0, 0})};
  WeaponShopPlate* soon = plate("ComingSoon");
  Platform::Image* panel = Panel("Panel", soon->GetGameObject(), {700, 400}, {0, 0}, Palette::Panel);
  panel->raycastTarget = false;
  Localised("Text", panel->GetGameObject(), "winscreen_guns_soon", 64, {660, 200});
  shop->_twoSlotsPlate = two;
  shop->_oneSlotPlate = one;
  shop->_comingSoonPlatePlate = soon;
  // A child of the shop and not of a layout, so the same button serves all three. Its top edge at
  // -295 lies below the layouts, which end at -260.
  shop->_noThanksButton = NoThanks(*go, {0, -360});
  screen._weaponShop = shop;
}

// A row of three chests, each carrying its animator and the children its
// payout shows in; answers the chest objects.
std::vector<Platform::Handle<GameObject>> ChestRow(GameObject& parent, const std::string& prefix, Platform::Color color,
                                                   std::vector<Platform::Handle<Platform::Animator>>* animators) {
  std::vector<Platform::Handle<GameObject>> chests;
  for (int i = 0; i < 3; ++i) {
    // Gives -330, 0 and 330. With chests 280 wide that leaves gaps of 50. ChestButtons and the
    // stars repeat this sum, so change all of them together.
    const float x = -330.0f + 330.0f * static_cast<float>(i);
    Platform::Image* chest = Panel(prefix + std::to_string(i), parent, {280, 280}, {x, 40}, color);
    chest->raycastTarget = false;
    GameObject& go = chest->GetGameObject();
    go.AddComponent<Platform::Mask>();  // a prize's preview stays on its chest
    // Animators are added in the same order as the chests, so one index fits both lists. The list
    // must exist and should be empty on entry, or the indices shift.
    animators->push_back(Animated(go, kChestAnimator));
    go.AddComponent<ChestAnimationEventsListener>();
    Flight(go, kFlyCoin);
    chests.push_back(&go);
    // The backing and the three payout holders start hidden. None of them is handed to the caller,
    // so they can only be reached through the chest; keep their names and their nesting.
    Platform::Image* back = Panel("BackOrange", go, {260, 260}, {0, 0}, Palette::Orange);
    back->raycastTarget = false;
    back->GetGameObject().SetActive(false);
    GameObject& coins = Panel("IconMoney", go, {240, 110}, {0, 0}, Palette::Strip)->GetGameObject();
    Ink(Label("Amount", coins, "", 72, {230, 100}), Palette::Gold);
    coins.SetActive(false);
    GameObject& gears = Panel("IconGears", go, {240, 110}, {0, 0}, Palette::Strip)->GetGameObject();
    Ink(Label("Amount", gears, "", 72, {230, 100}));
    gears.SetActive(false);
    // Has no image of its own, unlike the coin and gear holders, as it only marks the space for a
    // gun.
    GameObject& gun = Rect("IconGunContainer", go, {240, 240})->GetGameObject();
    gun.SetActive(false);
  }
  return chests;
}

// The buttons and marks under the chests; made after every row so that no
// row covers them.
void ChestButtons(ChestOffer& offer, GameObject& parent) {
  // Fills three lists in step, so index i means the same chest in each, and the same one as in
  // ChestRow. The free and the video button share one place, and both are left active here.
  for (int i = 0; i < 3; ++i) {
    const float x = -330.0f + 330.0f * static_cast<float>(i);
    Platform::Button* free = TextButton("OpenFree", parent, "winscreen_chest_open", {280, 120}, {x, -190}, Palette::Green);
    offer._openFreeButtons.push_back(free);
    offer._rewardedButtons.push_back(Rewarded("OpenVideo", parent, "winscreen_chest_open", {280, 120}, {x, -190}));
    // The mark reaches 10 units past the chest's upper right corner. It is made on the parent
    // because the chest's mask would cut that part off.
    Platform::Image* mark = Panel("Complete", parent, {80, 80}, {x + 110, 150}, Palette::Green);
    mark->raycastTarget = false;
    mark->GetGameObject().SetActive(false);
    offer._completeMarks.push_back(&mark->GetGameObject());
  }
}

// Builds the frame that the plain and the boss offer have in common: the best prize, the button to
// leave, and the hidden group around them. The type must have the three fields set here; the
// callers add the chests afterwards.
template <typename Offer>
Offer* Chests(GameObject& root, const char* name) {
  GameObject* go = Group(name, root, {1080, 1000}, {0, -330});
  Animated(*go, kPopupAnimator);
  auto* offer = go->AddComponent<Offer>();
  Platform::Image* best = Panel("BestPrize", *go, {700, 150}, {0, 330}, Palette::Panel);
  best->raycastTarget = false;
  offer->_bestOfferTitle = Ink(Label("Title", best->GetGameObject(), "", 64, {400, 120}, {-120, 0}), Palette::Gold);
  GameObject& icon = Rect("BestIcon", best->GetGameObject(), {200, 120}, {220, 0})->GetGameObject();
  // The gun and coin holders carry the same names as those inside a chest. No field keeps the gun
  // holder, so it is found through the icon object.
  Rect("IconGunContainer", icon, {200, 120});
  GameObject& money = Panel("IconMoney", icon, {200, 110}, {0, 0}, Palette::Strip)->GetGameObject();
  Ink(Label("Amount", money, "", 60, {190, 100}), Palette::Gold);
  offer->_bestOfferIcon = &icon;
  // The button's top edge is at -335, which keeps it clear of the chest buttons ending at -250.
  offer->_continueButton = NoThanks(*go, {0, -400});
  go->SetActive(false);
  return offer;
}

void ChestOffers(WinScreen& screen, GameObject& root) {
  ChestOffer* offer = Chests<ChestOffer>(root, "ChestOffer");
  // The row fills the animator list while its result becomes the chest list, so both come from one
  // pass and match by index.
  offer->_chests = ChestRow(offer->GetGameObject(), "Chest", Palette::Orange, &offer->_chestAnimators);
  ChestButtons(*offer, offer->GetGameObject());
  screen._chestOffer = offer;

  BossChestOffer* boss = Chests<BossChestOffer>(root, "BossChestOffer");
  // Two looks, each a full set of chests with its own payouts: the golden row
  // is drawn over the blue one, so the offer pays through the set it shows.
  GameObject& bossRoot = boss->GetGameObject();
  // The chest list holds the blue objects only. The golden row's result is dropped, and its chests
  // are reached through their animators.
  boss->_chests = ChestRow(bossRoot, "BlueChest", Palette::Blue, &boss->_blueChests);
  ChestRow(bossRoot, "GoldenChest", Palette::Gold, &boss->_goldenChests);
  // Blue is the set on show at the start. Whoever turns the golden set on must use the golden
  // animators as well.
  for (auto& a : boss->_goldenChests) a->GetGameObject().SetActive(false);
  // The stars shine over whichever set is in use.
  for (int i = 0; i < 3; ++i) {
    // Same places as the chests, but 300 wide, so the stars stand out by 10 on each side.
    const float x = -330.0f + 330.0f * static_cast<float>(i);
    Platform::Image* stars = Panel("Stars" + std::to_string(i), bossRoot, {300, 300}, {x, 40}, {1, 1, 0.6f, 0.4f});
    stars->raycastTarget = false;
    stars->GetGameObject().SetActive(false);
    boss->_starParticles.push_back(&stars->GetGameObject());
  }
  // Comes after both rows and the stars, so the buttons and marks are drawn over all of them.
  ChestButtons(*boss, bossRoot);
  screen._bossChestOffer = boss;
}

// Writes straight into the caller's two handles, so the same code serves the outfit and the
// helicopter bar. The fill is as wide as its back, so a full bar covers it exactly, and the
// percentage stands above it.
void Bar(GameObject& group, Platform::Handle<Platform::Image>& image, Platform::Handle<Platform::Text>& label,
         Platform::Color color) {
  Platform::Image* back = Panel("BarBack", group, {800, 90}, {0, 0}, Palette::Strip);
  back->raycastTarget = false;
  Platform::Image* fill = Panel("Fill", back->GetGameObject(), {800, 90}, {0, 0}, color);
  fill->raycastTarget = false;
  fill->fillMethod = Platform::FillMethod::Horizontal;
  image = fill;
  label = Ink(Label("Percent", group, "0%", 64, {300, 90}, {0, 100}));
}

// Holds two stages on one component: a progress bar, then the reward it leads to. The outfit and
// helicopter bars share a place, and only the outfit bar starts active.
void RewardProgress(WinScreen& screen, GameObject& root) {
  GameObject* go = Group("Progress", root, {1080, 1100}, {0, -250});
  auto* progress = go->AddComponent<Progress>();
  GameObject* outfit = Group("OutfitBar", *go, {900, 260}, {0, 300});
  progress->_chestAnimator = Animated(*outfit, kPopupAnimator);
  progress->_chest = outfit;
  Bar(*outfit, progress->_rewardProgressImage, progress->_rewardProgressLabel, Palette::Green);
  GameObject* heli = Group("HelicopterBar", *go, {900, 260}, {0, 300});
  progress->_helicopterAnimator = Animated(*heli, kPopupAnimator);
  progress->_helicopterProgressParent = heli;
  Bar(*heli, progress->_rewardProgressImageHelicopter, progress->_rewardProgressLabelHelicopter, Palette::Blue);
  heli->SetActive(false);

  // Built with its parts in their starting state and hidden as a whole at the end. Turning the
  // group on shows the title and the video button, while parts hidden on their own stay hidden.
  GameObject* reward = Group("Reward", *go, {1000, 1000}, {0, 0});
  Animated(*reward, kPopupAnimator);
  progress->_rewardGO = reward;
  progress->_rewardTitleText = Ink(Label("Title", *reward, "", 80, {940, 120}, {0, 420}), Palette::Gold);
  progress->_dummyHolder = &Rect("DummyHolder", *reward, {600, 600}, {0, 40})->GetGameObject();
  progress->_dummyHolder->SetActive(false);
  // An object in the screen itself and not a template name, despite the field. It is made after
  // the dummy's holder and so lies over it, and it starts hidden.
  progress->_starsPrefab = &Panel("Stars", *reward, {700, 700}, {0, 40}, {1, 1, 0.6f, 0.25f})->GetGameObject();
  progress->_starsPrefab->GetComponent<Platform::Image>()->raycastTarget = false;
  progress->_starsPrefab->SetActive(false);
  // The video button, the free button and the equipped badge share the place at -320. Only the
  // video button starts active, so turn it off when showing one of the others.
  progress->_getButton = Rewarded("GetButton", *reward, "winscreen_newoutfit_get", {520, 150}, {0, -320}, Palette::Green);
  progress->_getFreeButton = TextButton("GetFree", *reward, "winscreen_newoutfit_get_free", {520, 150}, {0, -320},
                                        Palette::Green);
  progress->_getFreeButton->GetGameObject().SetActive(false);
  progress->_noThanksButton = NoThanks(*reward, {0, -470});
  Platform::Image* equipped = Panel("Equipped", *reward, {400, 110}, {0, -320}, Palette::Gold);
  equipped->raycastTarget = false;
  Localised("Text", equipped->GetGameObject(), "equipped", 56, {380, 100});
  // Fades in as it grows (the screen tweens its scale), on "Checkpoint".
  Animated(equipped->GetGameObject(), "UI/Animators/EquippedBadge");
  equipped->GetGameObject().SetActive(false);
  progress->_equipped = &equipped->GetGameObject();
  reward->SetActive(false);
  // Stores a template name only; no dummy is built here.
  progress->_dummyPrefab = Platform::Template{Game::Skins::kCharacterDummyTemplate};
  screen._progress = progress;
}

// Makes two separate widgets: the plate for gears earned, at the same height as the money plate,
// and the banner low on the left, which can be tapped.
void GearsWidgets(WinScreen& screen, GameObject& root) {
  GameObject* go = Group("GearsPlate", root, {700, 200}, {0, 290});
  auto* plate = go->AddComponent<GearsPlate>();
  plate->_plateAnimator = Animated(*go, kPopupAnimator);
  Platform::Image* panel = Panel("Panel", *go, {600, 180}, {0, 0}, Palette::Panel);
  panel->raycastTarget = false;
  Icon("Gear", panel->GetGameObject(), Icons::kGear, {100, 100}, {-180, 0}, Palette::Grey);
  plate->_gearsCountText = Ink(Label("Amount", panel->GetGameObject(), "+0", 96, {360, 140}, {70, 0}));
  // Unlike the money plates and the chests, this plate keeps its flight in a field.
  plate->_flyingGears = Flight(panel->GetGameObject(), kFlyGear);
  screen._gearsPlate = plate;

  Platform::Image* banner = Panel("GearsBanner", root, {420, 200}, {-300, -820}, Palette::Orange);
  auto* b = banner->GetGameObject().AddComponent<GearsBanner>();
  // The whole banner is the button, so its image keeps taking taps, while the plate's panel above
  // has them turned off. It is added directly and so gets no press scale or click sound from
  // Button.
  b->_buttonShow = banner->GetGameObject().AddComponent<Platform::Button>();
  b->_gearsCountText = Ink(Label("Count", banner->GetGameObject(), "", 56, {300, 70}, {40, 50}));
  b->_timerText = Ink(Label("Timer", banner->GetGameObject(), "", 48, {300, 60}, {40, -40}));
  b->_clockIcon = &Panel("Clock", banner->GetGameObject(), {60, 60}, {-160, -40}, Palette::White)->GetGameObject();
  // Lies on the same spot as the timer text, and both are active here, so the banner has to choose
  // between them.
  b->_lastChanceObject = &Localised("LastChance", banner->GetGameObject(), "last_chance", 44, {300, 60}, {40, -40})
                              ->GetGameObject();
  screen._gearsBanner = b;
}

// Parts made later are drawn over earlier ones, so the order of the calls matters. The dimmer
// comes first to lie behind everything, and the continue button last so that no widget covers it.
// Each helper also stores its component in the screen, which must therefore be added before them.
GameObject* Win() {
  GameObject* root = Root("LevelCompleteScreen");
  Dimmer(*root);
  auto* screen = root->AddComponent<WinScreen>();
  Header(*screen, *root);
  // Anchored to the upper left corner, so it spans 30 to 330 from the left edge and 15 to 105
  // below the top. The gears holder mirrors it on the right.
  screen->_moneyParent = &Rect("MoneyParent", *root, {300, 90}, {180, -60}, {0, 1})->GetGameObject();
  screen->_gearsParent = &Rect("GearsParent", *root, {300, 90}, {-180, -60}, {1, 1})->GetGameObject();
  GearsWidgets(*screen, *root);
  Money(*screen, *root);
  RewardProgress(*screen, *root);
  screen->_mapGps = BuildMapWidget(*root, {1000, 1300}, {0, 40});
  Shop(*screen, *root);
  ChestOffers(*screen, *root);
  Platform::Button* next = TextButton("ContinueButton", *root, WinScreen::kContinueText, {600, 170}, {0, -640},
                                      Palette::Green);
  screen->_continueButton = next;
  // Finds the child that TextButton makes under the name "Label"; renaming it there breaks this
  // lookup.
  screen->_continueButtonTextField = BaseScreen::GetTextByPath(next->GetGameObject(), "Label");
  screen->_continueButtonAnimator = Animated(next->GetGameObject(), "UI/Animators/ButtonIn");
  return root;
}

}  // namespace

// Makes the screen and both flying icons available by name. The icons belong here because the
// flights built above refer to them by those names.
void RegisterWinScreen() {
  auto& r = Registry::Instance();
  r.RegisterTemplate("UI/Screens/LevelCompleteScreen", Win);
  r.RegisterTemplate(kFlyCoin, [] { return FlyIcon("FlyCoin", Palette::Gold); });
  r.RegisterTemplate(kFlyGear, [] { return FlyIcon("FlyGear", Palette::Grey); });
}

}  // namespace UI::Templates
