// The customization popups (screens 12, 16 and 24) and their grid cell, on the
// 1080x1920 reference canvas: a masked, scrolled grid of three cells per row,
// rows of 205 units in a viewport of 888.
#include "platform/engine/Scenes.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "ui/customize/CustomizeScreens.h"
#include "ui/templates/ScreenContent.h"
#include "ui/templates/UiBuild.h"

namespace UI::Templates {

using namespace Build;
using namespace Customize;
using Platform::GameObject;
using Platform::Vector2;

namespace {

// Used both to register the cell and as the grid's prefab path in Frame, so the two cannot drift
// apart.
constexpr const char* kCell = "UI/Widgets/CustomizeGridElement";
constexpr Vector2 kCellSize{300, 185};  // with 20 of spacing: rows of 205

// Builds one grid cell: four state plates of full size, a place for the skin, and the video and
// buy buttons at the bottom. All alternatives are built at once; the CustomizeGridElement
// component gets pointers to them and does the switching.
GameObject* Cell() {
  GameObject* root = Root("CustomizeGridElement");
  Platform::RectTransform::Of(*root)->sizeDelta = kCellSize;
  auto* cell = root->AddComponent<CustomizeGridElement>();
  cell->_animator = Animated(*root, "UI/Animators/Pop");
  // Each plate covers the whole cell at the same position, so the states are told apart by which
  // plates are active, not by recolouring one image.
  auto state = [&](const char* name, Platform::Color color) {
    Platform::Image* image = Panel(name, *root, kCellSize, {0, 0}, color);
    image->raycastTarget = false;
    return &image->GetGameObject();
  };
  cell->_closedState = state("Closed", Palette::Grey);
  cell->_openState = state("Open", Palette::Panel);
  cell->_selectedState = state("Selected", Palette::Green);
  cell->_highlightedState = state("Highlighted", Palette::Gold);
  cell->_selectButton = root->AddComponent<Platform::Button>();
  // Fully transparent, yet it gives the cell button a surface to be tapped: the state plates have
  // raycasts off and would not catch the touch.
  root->AddComponent<Platform::Image>()->color = {0, 0, 0, 0};
  cell->_skinParent = &Rect("SkinParent", *root, {280, 150}, {0, 10})->GetGameObject();

  Platform::Button* ads = Button("AdsButton", *root, "", {260, 60}, {0, -62}, Palette::Blue);
  auto* handler = ads->GetGameObject().AddComponent<SimpleRewardedButtonHandler>();
  handler->_button = ads;
  handler->_adsNotAvailableText = Platform::Template{"UI/Widgets/FlyText"};
  Localised("Label", ads->GetGameObject(), "customize_watch", 36, {240, 56});
  Platform::Image* watch = Panel("WatchAd", ads->GetGameObject(), {44, 44}, {-100, 0}, Palette::Gold);
  watch->raycastTarget = false;
  handler->_watchAdObject = &watch->GetGameObject();
  cell->_adsButton = handler;

  // The prices sit inside the buy button, so long prices stay on the cell.
  Platform::Button* buy = Button("SoftButton", *root, "", {280, 64}, {0, -60}, Palette::Green);
  // Two layouts of the same price, both filling the buy button: coins alone, or coins and gears.
  // They overlap completely, so one has to be hidden.
  GameObject& only = Rect("OnlyMoney", buy->GetGameObject(), {280, 64})->GetGameObject();
  Icon("Coin", only, Icons::kCoin, {40, 40}, {-100, 0}, Palette::Gold);
  // The coin price has a label on each plate, and both go into one list. Write a price to the
  // whole list, or the plate shown later may carry an old one.
  cell->_softLabels.push_back(Label("Price", only, "", 40, {200, 56}, {30, 0}));
  GameObject& both = Rect("GearsAndMoney", buy->GetGameObject(), {280, 64})->GetGameObject();
  // Smaller icons and text than on the other plate, to fit four parts into 280 units: the coin
  // starts at -132 and the gears label ends at 130, inside the edges at -140 and 140.
  Icon("Coin", both, Icons::kCoin, {34, 34}, {-115, 0}, Palette::Gold);
  cell->_softLabels.push_back(Label("Price", both, "", 34, {100, 56}, {-45, 0}));
  Icon("Gear", both, Icons::kGear, {34, 34}, {20, 0}, Palette::Grey);
  cell->_gearsLabel = Label("Gears", both, "", 34, {90, 56}, {85, 0});
  cell->_onlyMoneyPlate = &only;
  cell->_gearsAndMoneyPlate = &both;
  cell->_softButton = buy;
  return root;
}

// Popup frame, close button and the masked grid; answers the panel.
GameObject& Frame(CustomizeGridScreen& screen, GameObject& root, const char* titleId) {
  // Comes first so that the dimmer lies behind the panel.
  Dimmer(root);
  // Set low on purpose: 1200 high and centred at -300, it reaches from -900 to 300 and leaves the
  // upper part of the canvas open.
  Platform::Image* panel = Panel("Center", root, {1000, 1200}, {0, -300}, Palette::Panel);
  panel->raycastTarget = false;
  GameObject& p = panel->GetGameObject();
  screen._centerAnimator = Animated(p, kPopupAnimator);
  Localised("Title", p, titleId, 72, {700, 100}, {0, 540});
  screen._closeButton = Button("Close", p, "X", {110, 110}, {420, 540}, Palette::Red);
  Platform::Image* view = Panel("Viewport", p, {960, 888}, {0, 0}, Palette::Strip);
  // Cuts off cells that scroll past the viewport. The cells must therefore be below this object,
  // which is why Content is its child.
  view->GetGameObject().AddComponent<Platform::Mask>();
  Platform::RectTransform* content = Rect("Content", view->GetGameObject(), {960, 888}, {0, 0}, {0.5f, 1});
  // Anchor and pivot are both at the top, so when rows are added the content grows downwards and
  // its first row stays in place.
  content->pivot = {0.5f, 1};
  auto* grid = content->GetGameObject().AddComponent<Platform::GridLayoutGroup>();
  grid->cellSize = kCellSize;
  grid->spacing = {20, 20};
  grid->padding.top = 30;
  grid->constraint = Platform::GridLayoutGroup::Constraint::FixedColumnCount;
  // Three cells of 300 with two gaps of 20 take 940 of the 960 units. In height, the top padding
  // of 30 and four rows of 205 end at 850, so 38 units of a fifth row show at rest and hint that
  // the grid scrolls.
  grid->constraintCount = 3;
  grid->childAlignment = 1;
  // The content starts as high as the viewport. Its height has to follow the rows, or the scroll
  // would have no distance to travel.
  grid->heightFollowsRows = true;
  auto* scroll = view->GetGameObject().AddComponent<Platform::ScrollRect>();
  scroll->content = content;
  screen._content = content;
  screen._gridElementPrefab = Platform::Template{kCell};
  return p;
}

GameObject* Guns() {
  GameObject* root = Root("GunsScreen");
  auto* screen = root->AddComponent<CustomizeScreen>();
  // Frame fills the fields of the shared base screen and returns the panel, to which the parts
  // special to guns are then added.
  GameObject& p = Frame(*screen, *root, "customize_guns");
  screen->_gunNameText = Label("GunName", p, "", 56, {700, 80}, {0, 470});
  // The held gun's figures, under the grid.
  Localised("DamageTitle", p, "customize_damage", 40, {240, 60}, {-330, -520});
  screen->_bulletDamageText = Label("BulletDamage", p, "", 48, {160, 60}, {-130, -520});
  Localised("BulletsTitle", p, "customize_bullets", 40, {240, 60}, {170, -520});
  screen->_bulletCountText = Label("BulletCount", p, "", 48, {160, 60}, {370, -520});
  // Belongs to the root and is anchored to its top left corner, so it keeps to the screen's edge
  // whatever the panel's animation does. The gears counter mirrors it on the right.
  screen->_moneyHeader = &Rect("MoneyParent", *root, {300, 90}, {180, -60}, {0, 1})->GetGameObject();
  screen->_gearsParent = &Rect("GearsParent", *root, {300, 90}, {-180, -60}, {1, 1})->GetGameObject();
  screen->_notEnoughMoneyPrefab = Platform::Template{"UI/Widgets/FlyText"};
  return root;
}

GameObject* Outfits() {
  GameObject* root = Root("CharactersScreen");
  auto* screen = root->AddComponent<CharactersScreen>();
  GameObject& p = Frame(*screen, *root, "customize_outfits");
  const char* tabs[] = {"customize_heads", "customize_bodies", "customize_legs"};
  // Runs parallel to tabs: entry i of both describes tab i, so reorder them together.
  const CharactersScreen::SkinType types[] = {CharactersScreen::SkinType::Head, CharactersScreen::SkinType::Body,
                                             CharactersScreen::SkinType::Legs};
  for (int i = 0; i < 3; ++i) {
    // Tab centres fall at -300, 0 and 300; with a width of 280 that leaves 20 between tabs.
    const Vector2 pos{-300.0f + 300.0f * static_cast<float>(i), 470};
    screen->_tabButtons.emplace_back(TextButton(std::string("Tab") + std::to_string(i), p, tabs[i], {280, 80}, pos,
                                                Palette::Grey));
    // The look of the chosen tab, laid exactly over its button. It hides the button's caption and
    // so needs its own copy, and it lets taps through to the button.
    Platform::Image* top = Panel(std::string("TabTop") + std::to_string(i), p, {280, 80}, pos, Palette::Green);
    top->raycastTarget = false;
    Localised("Label", top->GetGameObject(), tabs[i], 40, {260, 70});
    screen->_tabTopObjects.emplace_back(&top->GetGameObject());
    // The three lists grow together, once per turn, so one index finds a tab's button, its top
    // plate and its skin type.
    screen->_tabTypes.push_back(types[i]);
  }
  return root;
}

GameObject* Helicopters() {
  GameObject* root = Root("HelicopterCustomiseScreen");
  auto* screen = root->AddComponent<HelicopterCustomiseScreen>();
  // The returned panel is not needed, as this screen adds nothing to the common frame.
  Frame(*screen, *root, "customize_helicopters");
  return root;
}

}  // namespace

void RegisterCustomize() {
  auto& r = Platform::Registry::Instance();
  r.RegisterTemplate(kCell, Cell);
  r.RegisterTemplate("UI/Screens/GunsScreen", Guns);
  r.RegisterTemplate("UI/Screens/CharactersScreen", Outfits);
  r.RegisterTemplate("UI/Screens/HelicopterCustomiseScreen", Helicopters);
}

}  // namespace UI::Templates
