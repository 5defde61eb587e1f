// The starter-pack and gun-offer screens (23, 36, 22, 37) and the home
// banners on the 1080x1920 reference canvas; readable down to 540x960.
#include "ui/templates/OfferTemplates.h"

#include "platform/engine/Scenes.h"
#include "skins/content/SkinTemplates.h"
#include "ui/offers/GunOfferExtendedScreen.h"
#include "ui/offers/GunOfferScreen.h"
#include "ui/offers/OfferBanners.h"
#include "ui/offers/StarterPackExtendedScreen.h"
#include "ui/offers/StarterPackScreen.h"
#include "ui/templates/ScreenContent.h"
#include "ui/templates/UiBuild.h"

namespace UI::Templates {

using namespace Build;
using Platform::GameObject;

namespace {

// Sets the colour and returns the same text, so that a creation call can be wrapped in place. The
// pointer is used unchecked and must not be null.
Platform::Text* Inked(Platform::Text* t, Platform::Color c = Palette::Ink) {
  t->color = c;
  return t;
}

// What every offer screen has: title, subtitle, discount badge, countdown
// with its clock, the last-chance mark, a close button and the buy button
// with the price inside it.
struct Frame {
  // Plain pointers to objects under the screen's root, which own nothing. Common copies all but
  // the panel and the price; the builders use those two directly when they need them.
  GameObject* panel;
  Platform::Button* close;
  Platform::Button* buy;
  Platform::Text* price;
  Platform::Text* timer;
  Platform::Text* discount;
  Platform::Text* subtitle;
  GameObject* clock;
  GameObject* lastChance;
};

// Builds the part that the four offer screens share and returns the pieces for wiring. It knows
// nothing of the screen's type, so the caller passes the result to Common and then adds its own
// previews to the returned panel.
Frame OfferFrame(GameObject& root, const char* title) {
  Dimmer(root);
  Platform::Image* panel = Panel("Center", root, {980, 1400}, {0, 40}, Palette::Panel);
  panel->raycastTarget = false;
  GameObject& p = panel->GetGameObject();
  // The empty braces set every pointer to null, which the check on f.price below relies on.
  Frame f{};
  f.panel = &p;
  Inked(Localised("Title", p, title, 84, {640, 120}, {40, 590}), Palette::Gold);
  f.subtitle = Inked(Label("Subtitle", p, "", 60, {800, 90}, {0, 480}));
  Platform::Image* badge = Panel("Discount", p, {180, 100}, {370, 390}, Palette::Red);
  badge->raycastTarget = false;
  f.discount = Inked(Label("Text", badge->GetGameObject(), "", 64, {210, 110}));
  // The clock, the timer and the last-chance text all sit at height 390 and overlap, so the screen
  // gets them separately and can show either the countdown or the last-chance mark.
  f.clock = &Icon("Clock", p, Icons::kRestart, {70, 70}, {-150, 390}, Palette::White)->GetGameObject();
  f.timer = Inked(Label("Timer", p, "", 64, {360, 90}, {60, 390}));
  f.lastChance = &Inked(Localised("LastChance", p, "last_chance", 64, {700, 90}, {0, 390}), Palette::Gold)
                      ->GetGameObject();
  f.close = Button("CloseButton", p, "X", {150, 130}, {-90, -80}, Palette::Red, {1.0f, 1.0f});
  f.buy = Button("BuyButton", p, "", {560, 190}, {0, -560}, Palette::Green);
  // Reuses the label that the button already has, looking at inactive children as well, so the
  // price isn't drawn over a second text.
  if (auto* label = f.buy->GetGameObject().GetComponentInChildren<Platform::Text>(true)) f.price = Inked(label);
  // Without such a label one is made here, so price is set before the font size line uses it. That
  // line then gives both cases the same size of 72.
  if (!f.price) f.price = Inked(Label("Label", f.buy->GetGameObject(), "", 72, {540, 170}));
  f.price->fontSize = 72;
  return f;
}

// Copies the shared pieces into the screen's fields. It is a template, so the screen classes need
// only the same field names, not a common base class. A renamed field in one of them shows up as a
// compile error here.
template <class Screen>
void Common(Screen& s, const Frame& f) {
  s._buttonClose = f.close;
  s._buyButton = f.buy;
  s._timerText = f.timer;
  s._discountText = f.discount;
  s._subtitleText = f.subtitle;
  s._clockIcon = f.clock;
  s._lastChanceObject = f.lastChance;
}

// A place for a 3D preview with a flat stand-in image under it.
GameObject* Place(const std::string& name, GameObject& parent, Platform::Vector2 size, Platform::Vector2 pos) {
  // The image ignores raycasts, so a preview area doesn't take taps. The returned object is what
  // the screens receive as the parent or slot for their preview.
  Platform::Image* image = Panel(name, parent, size, pos, Palette::Strip);
  image->raycastTarget = false;
  return &image->GetGameObject();
}

// Builds a shield icon with a number beside it and returns only the number's text. The row itself
// is not returned, so a caller that wants to switch the whole row needs a wrapper object or the
// text's parent.
Platform::Text* ShieldCount(const std::string& name, GameObject& parent, Platform::Vector2 pos) {
  Platform::RectTransform* row = Rect(name, parent, {360, 110}, pos);
  Icon("Shield", row->GetGameObject(), Icons::kShield, {90, 90}, {-110, 0}, Palette::Blue);
  return Inked(Label("Count", row->GetGameObject(), "", 72, {240, 100}, {60, 0}), Palette::Gold);
}

// Builds both starter-pack screens. They differ in the size and place of the gun preview, and the
// extended one adds a character preview and a shield count.
template <class Screen>
GameObject* StarterPack(const char* name) {
  GameObject* root = Root(name);
  auto* s = root->AddComponent<Screen>();
  Frame f = OfferFrame(*root, "starter_pack");
  Common(*s, f);
  s->_priceText = f.price;
  constexpr bool extended = std::is_same_v<Screen, StarterPackExtendedScreen>;
  // The plain screen centres a gun area 760 wide. The extended one narrows it to 460 around x =
  // 230, so it covers 0 to 460 and leaves the left side to the dummy, which covers -460 to -60.
  s->_gunParent = Place("GunParent", *f.panel, {extended ? 460.0f : 760.0f, 560}, {extended ? 230.0f : 0.0f, 30});
  // Compiled for the extended screen only, so the plain one doesn't need these fields.
  if constexpr (extended) {
    s->_dummyParent = Place("DummyParent", *f.panel, {400, 560}, {-260, 30});
    s->_dummyPrefab = Platform::Template{Game::Skins::kCharacterDummyTemplate};
    // The row covers -385 to -275, between the previews, which end at 30 - 280 = -250, and the buy
    // button, whose top is at -560 + 95 = -465.
    s->_countShieldText = ShieldCount("Shields", *f.panel, {0, -330});
  }
  return root;
}

GameObject* GunOffer() {
  GameObject* root = Root("GunOfferScreen");
  auto* s = root->AddComponent<GunOfferScreen>();
  Frame f = OfferFrame(*root, "gun_offer");
  Common(*s, f);
  // The only part this screen adds to the shared frame. The frame's price text is not handed over
  // here, unlike in StarterPack.
  s->_gunSlot = Place("GunSlot", *f.panel, {760, 600}, {0, 0});
  return root;
}

// Builds two complete reward layouts on the same area of the panel, each under its own object, so
// the screen can choose one by switching that object. Both are left as built here, so the choice
// is up to the screen.
GameObject* GunOfferExtended() {
  GameObject* root = Root("GunOfferExtendedScreen");
  auto* s = root->AddComponent<GunOfferExtendedScreen>();
  Frame f = OfferFrame(*root, "gun_offer");
  Common(*s, f);
  GameObject& p = *f.panel;
  Platform::RectTransform* def = Rect("DefaultReward", p, {940, 760}, {0, 0});
  GameObject& d = def->GetGameObject();
  s->_defaultRewardObject = &d;
  s->_defaultPreview1 = Place("Preview1", d, {420, 560}, {-230, 60});
  s->_defaultPreview2 = Place("Preview2", d, {420, 300}, {230, 190});
  s->_defaultPreview3 = Place("Preview3", d, {420, 300}, {230, -150});
  // Covers -300 to -100 in height, which lies within the third preview's -300 to 0, in the same
  // column. The wrapper lets the screen switch the shield row as one object, since ShieldCount
  // returns just the text.
  Platform::RectTransform* shields = Rect("Shields", d, {420, 200}, {230, -200});
  s->_defaultShieldsObject = &shields->GetGameObject();
  s->_defaultShieldsText = ShieldCount("Count", shields->GetGameObject(), {0, 0});
  Platform::RectTransform* two = Rect("TwoShieldsReward", p, {940, 760}, {0, 0});
  GameObject& t = two->GetGameObject();
  s->_twoShieldsRewardObject = &t;
  s->_twoShieldsPreview = Place("Preview", t, {760, 420}, {0, 140});
  // The rows are 360 wide and centred on -220 and 220, which leaves 80 units between them.
  s->_twoShieldsText1 = ShieldCount("Shields1", t, {-220, -240});
  s->_twoShieldsText2 = ShieldCount("Shields2", t, {220, -240});
  s->_dummyPrefab = Platform::Template{Game::Skins::kCharacterDummyTemplate};
  return root;
}

// Builds a home banner of either kind. The Banner type decides the component and the extra parts,
// while name and title are passed in, so the functions below keep the three matched.
template <class Banner>
GameObject* BannerIn(GameObject& parent, Platform::Vector2 pos, const char* name, const char* title) {
  Platform::Image* panel = Panel(name, parent, {420, 260}, pos, Palette::Orange);
  GameObject& go = panel->GetGameObject();
  // Built inactive, so that the banner sets itself up only when the home screen shows it.
  go.SetActive(false);
  auto* b = go.AddComponent<Banner>();
  // The button goes on the banner's root object, so the whole panel serves as the tap area.
  b->_buttonShow = go.AddComponent<Platform::Button>();
  Inked(Localised("Title", go, title, 44, {400, 60}, {0, 95}));
  b->_gunParent = &Rect("GunParent", go, {260, 140}, {0, 10})->GetGameObject();
  // Clock, timer and last-chance text share the bottom line at -95, in the same way as on the
  // offer screens.
  b->_clockIcon = &Icon("Clock", go, Icons::kRestart, {44, 44}, {-120, -95}, Palette::White)->GetGameObject();
  b->_timerText = Inked(Label("Timer", go, "", 48, {260, 60}, {40, -95}));
  b->_lastChanceObject = &Inked(Localised("LastChance", go, "last_chance", 44, {400, 60}, {0, -95}), Palette::Gold)
                              ->GetGameObject();
  // Only the starter pack has a plain and an extended look. The plain one is an empty rect that
  // draws nothing, and the extended one is a shield in the top right corner.
  if constexpr (std::is_same_v<Banner, StarterPackBanner>) {
    b->_adsObject = &Rect("Plain", go, {420, 260})->GetGameObject();
    b->_extendedObject = &Icon("Extended", go, Icons::kShield, {60, 60}, {170, 95}, Palette::Blue)->GetGameObject();
  }
  return &go;
}

}  // namespace

// These two functions are the only way to the banners from outside, since BannerIn is local to
// this file. The returned object is still inactive, and the caller has to switch it on.
GameObject* StarterPackBannerIn(GameObject& parent, Platform::Vector2 pos) {
  return BannerIn<StarterPackBanner>(parent, pos, "StarterPackBanner", "starter_pack");
}
GameObject* GunOfferBannerIn(GameObject& parent, Platform::Vector2 pos) {
  return BannerIn<GunOfferBanner>(parent, pos, "GunOfferBanner", "gun_offer");
}

// The paths have to match the ones used to open the screens. Each extended screen has its own
// path, so the plain or extended form is chosen by the path that is asked for.
void RegisterOffers() {
  auto& registry = Platform::Registry::Instance();
  registry.RegisterTemplate("UI/Screens/StarterPackScreen", [] { return StarterPack<StarterPackScreen>("StarterPackScreen"); });
  registry.RegisterTemplate("UI/Screens/StarterPackExtendedScreen",
                            [] { return StarterPack<StarterPackExtendedScreen>("StarterPackExtendedScreen"); });
  registry.RegisterTemplate("UI/Screens/GunOfferScreen", GunOffer);
  registry.RegisterTemplate("UI/Screens/GunOfferExtendedScreen", GunOfferExtended);
}

}  // namespace UI::Templates
