/*
 * Builds the in-level HUD in code: small counter widgets, the level bar, the boss ribbon, the kill
 * counter and the shot hints. A builder makes a root object, hangs pictures and labels under it,
 * and stores pointers to those children in the fields of a component on the root, so the component
 * finds its parts without a search. RegisterHud then hands the builders to the registry under path
 * strings. Some builders rely on others just through those strings: the level bar names the
 * progress point's path, and the hint collector names the paths of the hint and the smiley.
 */
#include "platform/engine/Engine.h"
#include "platform/engine/Scenes.h"
#include "platform/ui/LayoutGroup.h"
#include "shooting/hints/GameHint.h"
#include "shooting/hints/GameHintCollector.h"
#include "meta/events/EnergyHeader.h"
#include "ui/hud/BossMessage.h"
#include "ui/hud/GearsHeader.h"
#include "ui/hud/IngameCoinsHeader.h"
#include "ui/hud/CoverModeKillCounter.h"
#include "ui/hud/GameHintPlacement.h"
#include "ui/hud/KillingObjectsHintLogic.h"
#include "ui/hud/LevelBar.h"
#include "ui/hud/ProgressPoint.h"
#include "ui/templates/ScreenContent.h"
#include "ui/templates/UiBuild.h"

namespace UI::Templates {

using namespace Build;
using Platform::Registry;
using Platform::Vector2;

namespace {

// Anchors are fractions of the parent, with y = 1 at its top edge. Offsets from them therefore use
// negative y to go down and, from the right corner, negative x to go inwards.
constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kTopLeft{0.0f, 1.0f};
constexpr Vector2 kTopRight{1.0f, 1.0f};
constexpr const char* kBannerAnimator = "UI/Animators/GameBanner";

Platform::GameObject* Dot() {
  Platform::GameObject* root = Platform::Engine::Current().CreateGameObject("ProgressPoint");
  root->AddComponent<Platform::RectTransform>()->sizeDelta = {44, 44};
  root->AddComponent<Platform::Image>()->color = Palette::Grey;
  // The green square has the root's own size, so once active it covers the grey one. It starts
  // off, which leaves a new dot grey.
  Panel("Lit", *root, {44, 44}, {0, 0}, Palette::Green)->GetGameObject().SetActive(false);
  auto* point = root->AddComponent<ProgressPoint>();
  point->_animator = Animated(*root, "UI/Animators/ProgressPoint");
  return root;
}

// A counter widget: an icon square and a number.
Platform::GameObject* Counter(const char* name, const char* sprite, Platform::Color icon,
                              const char* controller = "UI/Animators/Pop") {
  Platform::GameObject* root = Platform::Engine::Current().CreateGameObject(name);
  root->AddComponent<Platform::RectTransform>()->sizeDelta = {300, 90};
  root->AddComponent<Platform::Image>()->color = Palette::Strip;
  // Icon and number share one strip without touching: centred on their offsets, the icon spans x
  // -132 to -68 and the label -60 to 140, inside the strip's -150 to 150.
  Icon("Icon", *root, sprite, {64, 64}, {-100, 0}, icon);
  // The name "Count" is a lookup key: Money, Gears and Energy fetch this label by that path, so a
  // rename here must be made there too.
  Label("Count", *root, "0", 56, {200, 80}, {40, 0});
  Animated(*root, controller);
  return root;
}

Platform::GameObject* Money() {
  Platform::GameObject* root = Counter("Money", Icons::kCoin, Palette::Gold);
  root->AddComponent<Elements::IngameCoinsHeader>()->coinsCountText = BaseScreen::GetTextByPath(*root, "Count");
  return root;
}

Platform::GameObject* Gears() {
  Platform::GameObject* root = Counter("Gears", Icons::kGear, Palette::Grey);
  root->AddComponent<Elements::GearsHeader>()->_gearsCountText = BaseScreen::GetTextByPath(*root, "Count");
  return root;
}

Platform::GameObject* Energy() {
  // Replaces the default pop controller with the header's own, so the animator that Counter adds
  // is already the right one.
  Platform::GameObject* root = Counter("Energy", "shape:triangle", Palette::Blue, "UI/Animators/EnergyHeader");
  auto* header = root->AddComponent<Game::Meta::EnergyHeader>();
  // Counter does not hand its animator back, so it is fetched from the root, where Counter put it.
  header->_energyAnimator = root->GetComponent<Platform::Animator>();
  header->_energyCounter = BaseScreen::GetTextByPath(*root, "Count");
  header->_events = root->AddComponent<Game::Components::AnimationEventHandler>();
  Platform::Text* max = Localised("Max", *root, "max", 40, {120, 60}, {0, -70});
  max->color = Palette::Gold;
  header->_maxEnergyTextObject = &max->GetGameObject();
  return root;
}

Platform::GameObject* Bar() {
  Platform::GameObject* root = Root("LevelBar");
  auto* bar = root->AddComponent<LevelBar>();
  // The strip is a backdrop across the full 1080 width; with raycasts off it does not catch taps
  // meant for what lies under it.
  Panel("TopStrip", *root, {1080, 250}, {0, -125}, Palette::Strip, kTop)->raycastTarget = false;
  bar->levelLabel = Label("LevelLabel", *root, "", 72, {560, 100}, {0, -90}, kTop);

  // The row is left empty; LevelBar gets it together with the dot's template path. With 44-wide
  // dots and 20 between them, eleven take 684 of the 700 units, and a twelfth would need 748.
  Platform::RectTransform* dots = Rect("Progress", *root, {700, 60}, {0, -185}, kTop);
  auto* row = dots->GetGameObject().AddComponent<Platform::HorizontalLayoutGroup>();
  row->spacing = 20;
  row->childAlignment = 4;
  bar->_progressParent = &dots->GetGameObject();
  bar->_progressPointPrefab = Platform::Template{"UI/Widgets/ProgressPoint"};

  Platform::RectTransform* money = Rect("MoneyParent", *root, {300, 90}, {180, -60}, kTopLeft);
  bar->_moneyParent = &money->GetGameObject();
  // The column is 200 high, enough for two counters of 90 with the gap of 10 between them (190).
  Platform::RectTransform* gears = Rect("GearsParent", *root, {300, 200}, {-180, -110}, kTopRight);
  auto* column = gears->GetGameObject().AddComponent<Platform::VerticalLayoutGroup>();
  column->spacing = 10;
  column->childAlignment = 1;
  bar->_gearsParent = &gears->GetGameObject();

  // The shield icon stays; its count shows by the shields rule.
  Platform::RectTransform* shield = Rect("Shields", *root, {200, 90}, {110, -170}, kTopLeft);
  bar->_shieldGO = &shield->GetGameObject();
  Icon("Icon", shield->GetGameObject(), Icons::kShield, {60, 60}, {-60, 0}, Palette::Blue);
  bar->_shieldsCounter = Label("Count", shield->GetGameObject(), "0", 56, {110, 80}, {40, 0});
  bar->_shieldAnimator = Animated(shield->GetGameObject(), "UI/Animators/Pop");

  // One button carries two icons in the same place, the pause sign and the gear. LevelBar receives
  // both and neither is switched off here.
  Platform::Button* pause = Button("PauseButton", *root, "", {170, 130}, {-110, -330}, Palette::Panel, kTopRight);
  bar->_buttonPause = pause;
  Platform::RectTransform* pauseIcon = Rect("IconPause", pause->GetGameObject(), {70, 70});
  // Two bars 22 wide, centred at -20 and 20, leave a gap of 18 between them. They ignore raycasts
  // so that a tap on them goes to the button behind.
  Panel("BarL", pauseIcon->GetGameObject(), {22, 70}, {-20, 0}, Palette::White)->raycastTarget = false;
  Panel("BarR", pauseIcon->GetGameObject(), {22, 70}, {20, 0}, Palette::White)->raycastTarget = false;
  bar->_iconPause = &pauseIcon->GetGameObject();
  Platform::RectTransform* gearIcon = Rect("IconSettings", pause->GetGameObject(), {80, 80});
  Icon("Gear", gearIcon->GetGameObject(), Icons::kGear, {80, 80}, {0, 0}, Palette::White);
  bar->_iconSettings = &gearIcon->GetGameObject();

  bar->_shopButton = TextButton("ShopButton", *root, "shop", {200, 130}, {120, -330}, Palette::Orange, kTopLeft);
  return root;
}

Platform::GameObject* Boss() {
  Platform::GameObject* root = Root("BossMessage");
  auto* screen = root->AddComponent<BossMessage>();
  // The animator sits on this holder and not on a ribbon, so the same animation moves whichever
  // ribbon is showing.
  Platform::RectTransform* ribbon = Rect("Ribbon", *root, {1080, 220}, {0, 300});
  screen->_ribbonAnimator = Animated(ribbon->GetGameObject(), "UI/Animators/BossRibbon");
  Platform::Image* boss = Panel("BossRibbon", ribbon->GetGameObject(), {1080, 220}, {0, 0}, Palette::Red);
  boss->raycastTarget = false;
  Localised("Text", boss->GetGameObject(), "boss_level", 96, {1000, 180});
  Platform::Image* hard = Panel("HardRibbon", ribbon->GetGameObject(), {1080, 220}, {0, 0}, Palette::Orange);
  hard->raycastTarget = false;
  Localised("Text", hard->GetGameObject(), "hard_level", 96, {1000, 180});
  screen->_bossRibbon = &boss->GetGameObject();
  screen->_hardRibbon = &hard->GetGameObject();
  // Both ribbons fill the same rectangle, so they start off; if both were on, the hard ribbon,
  // built later, would cover the boss one.
  boss->GetGameObject().SetActive(false);
  hard->GetGameObject().SetActive(false);
  return root;
}

// The kill counter: the default count and two tiers with their badges,
// later tiers drawn in front.
Platform::GameObject* KillCounter() {
  Platform::GameObject* root = Root("CoverModeKillCounter");
  auto* counter = root->AddComponent<Elements::CoverModeKillCounter>();
  // All tiers hang under this one holder, so scaling it scales them together and leaves the
  // full-screen root alone.
  Platform::RectTransform* scaled = Rect("Scaled", *root, {360, 200}, {-220, -420}, kTopRight);
  counter->_scaleTransform = &scaled->GetGameObject();
  struct Tier {
    const char* name;
    int minKills;
    float extra;
    Game::GameHintType hint;
    Platform::Color color;
  };
  // Minimums rise in array order, and that order is also the drawing order. A count of 3 has
  // passed Superkill's 2 but not Exterminator's 4.
  const Tier tiers[] = {{"Default", 0, 0.3f, Game::GameHintType::Kill, Palette::Strip},
                        {"Superkill", 2, 0.5f, Game::GameHintType::CoverSuperkill, Palette::Orange},
                        {"Exterminator", 4, 0.7f, Game::GameHintType::CoverExterminator, Palette::Red}};
  for (const Tier& t : tiers) {
    Platform::RectTransform* obj = Rect(t.name, scaled->GetGameObject(), {360, 200});
    Panel("Icon", obj->GetGameObject(), {120, 120}, {-110, 0}, t.color)->raycastTarget = false;
    Label("Text", obj->GetGameObject(), "0", 96, {220, 160}, {60, 0});
    // Filled by position, so the values must follow the field order of the counter entry. The last
    // two fields start empty.
    counter->_counters.push_back({t.minKills, t.extra, &obj->GetGameObject(), t.hint, {}, {}});
  }
  // Runs from value 1 at time 0 down to 0 at time 1, a straight fade-out.
  counter->_alphaCurve = Platform::AnimationCurve::Linear(0, 1, 1, 0);
  return root;
}

// A bare hint: a picture and an animator, with no label and no GameHint component, unlike the
// smiley below.
Platform::GameObject* Hint() {
  Platform::GameObject* root = Platform::Engine::Current().CreateGameObject("GameHint");
  root->AddComponent<Platform::RectTransform>()->sizeDelta = {640, 320};
  root->AddComponent<Platform::Image>()->raycastTarget = false;
  Animated(*root, GameHintPlacement::kAnimator);
  return root;
}

// A kill smiley: a small round badge whose label shows the picked face.
Platform::GameObject* SmileHint() {
  Platform::GameObject* root = Platform::Engine::Current().CreateGameObject("SmileHint");
  root->AddComponent<Platform::RectTransform>()->sizeDelta = {160, 160};
  Platform::Image* badge = root->AddComponent<Platform::Image>();
  badge->color = Palette::Gold;
  badge->raycastTarget = false;
  Platform::Text* face = Label("Text", *root, "", 72, {160, 160});
  face->raycastTarget = false;
  root->AddComponent<Game::GameHint>()->SetParts(face, Animated(*root, GameHintPlacement::kAnimator));
  return root;
}

// A banner of the hint collector: a wide label that fades in and out. Labels
// keep their font size whatever their scale, so a popping banner would only
// lay its text out afresh each frame.
Game::GameHint* Banner(const char* name, Platform::GameObject& parent, Platform::Vector2 pos) {
  Platform::RectTransform* rect = Rect(name, parent, {1000, 220}, pos);
  Platform::GameObject& go = rect->GetGameObject();
  Platform::Text* text = Label("Text", go, "", 110, {1000, 220});
  text->color = Palette::Gold;
  text->raycastTarget = false;
  auto* hint = go.AddComponent<Game::GameHint>();
  hint->SetParts(text, Animated(go, kBannerAnimator));
  return hint;
}

// The scene's hint collector with its streak banner and checkpoint banner;
// head-shot labels and smileys are made under it as they come.
Platform::GameObject* GameHints() {
  Platform::GameObject* root = Root("GameHints");
  // Both banners exist before Setup, which takes pointers to them. Each is 220 high, so the streak
  // banner spans y 310 to 530 and the checkpoint one 70 to 290; they can show together without
  // overlapping.
  Game::GameHint* global = Banner("GlobalHint", *root, {0, 420});
  Game::GameHint* checkpoint = Banner("CheckpointHint", *root, {0, 180});
  auto* collector = root->AddComponent<Game::GameHintCollector>();
  collector->Setup({}, global, checkpoint, Platform::Template{GameHintPlacement::kTemplate},
                   Platform::Template{Game::GameHintCollector::kSmileHintTemplate});
  // The 160x160 given with each face matches the size of the badge that SmileHint builds.
  collector->SetSmileTextures({{":)", 160, 160}, {":D", 160, 160}, {";)", 160, 160}, {"xD", 160, 160}});
  // Hazards that take several characters at once earn their own title.
  auto* hazards = root->AddComponent<UI::Elements::KillingObjectsHintLogic>();
  using Hazard = Game::KillingObjectType;
  using Title = Game::GameHintType;
  hazards->_hintsSettings = {{Hazard::BuildingPiece, 2, Title::CoverBuildingKill, 1.0f},
                             {Hazard::Trap, 2, Title::CoverTrapKill, 1.0f},
                             {Hazard::Loader, 2, Title::CoverLoaderKill, 1.0f},
                             {Hazard::Bridge, 2, Title::CoverBridgeKill, 1.0f}};
  return root;
}

}  // namespace

void RegisterHud() {
  Registry& r = Registry::Instance();
  // This path is spelled out a second time in Bar, for the level bar's dots; the two strings must
  // stay equal.
  r.RegisterTemplate("UI/Widgets/ProgressPoint", Dot);
  r.RegisterTemplate("UI/Widgets/Money", Money);
  r.RegisterTemplate("UI/Widgets/Gears", Gears);
  r.RegisterTemplate("UI/Widgets/Energy", Energy);
  r.RegisterTemplate("UI/Screens/LevelBar", Bar);
  r.RegisterTemplate("UI/Screens/BossMessage", Boss);
  r.RegisterTemplate("UI/Screens/CoverModeKillCounter", KillCounter);
  r.RegisterTemplate(GameHintPlacement::kTemplate, Hint);
  r.RegisterTemplate(Game::GameHintCollector::kSmileHintTemplate, SmileHint);
  r.RegisterTemplate(kGameHintsTemplate, GameHints);
}

}  // namespace UI::Templates
