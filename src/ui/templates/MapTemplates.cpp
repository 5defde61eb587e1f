// The world map: its point and road templates, two map templates of twelve
// districts each, the map widget and the two map screens, on the 1080x1920
// reference canvas.
#include <cmath>

#include "platform/engine/Scenes.h"
#include "platform/ui/Mask.h"
#include "ui/hud/LevelProgressScreen.h"
#include "ui/map/MapContainer.h"
#include "ui/map/MapScreens.h"
#include "ui/templates/MapWidget.h"
#include "ui/templates/ScreenContent.h"
#include "ui/templates/UiBuild.h"

namespace UI::Templates {

using namespace Build;
using Platform::GameObject;
using Platform::Vector2;
using Platform::Vector3;

namespace {

constexpr const char* kMapAnimator = "UI/Animators/MapGps";
constexpr const char* kPointAnimator = "UI/Animators/MapPoint";
constexpr const char* kRoadAnimator = "UI/Animators/MapRoad";
constexpr const char* kTextAnimator = "UI/Animators/MapText";
constexpr const char* kLoadingAnimator = "UI/Animators/MapLoading";
constexpr const char* kHaloAnimator = "UI/Animators/MapHalo";

// Every boss the map can meet: each heroic skin a world names, "default" first.
constexpr const char* kBossNames[] = {"default", "heavy", "boss_cottage", "boss_cuba", "boss_winter"};

// A map of 1080x1440 holds 3x4 districts of 340x340.
constexpr Vector2 kMapSize{1080, 1440};
constexpr Vector2 kDistrictSize{340, 340};

// Lets an animation keep running at normal speed when game time is slowed or stopped. It returns
// the animator it was given, so it can wrap an Animated call in place.
Platform::Animator* Unscaled(Platform::Animator* a) {
  a->SetUpdateMode(Platform::AnimatorUpdateMode::UnscaledTime);
  return a;
}

// A template root of its own size, centred where it is placed.
GameObject* FixedRoot(const std::string& name, Vector2 size) {
  GameObject* root = Root(name);
  Platform::RectTransform* r = Platform::RectTransform::Of(*root);
  // With both anchors on one point, sizeDelta is the size itself. With stretched anchors it would
  // be added to the parent's size, and the template would grow with whatever holds it.
  r->anchorMin = r->anchorMax = {0.5f, 0.5f};
  r->sizeDelta = size;
  return root;
}

// Joins shape and colour into a sprite path: "boss_right" and "gray" give
// "UI/Map/boss_right_gray".
std::string Sprite(const char* shape, const char* colour) {
  return std::string("UI/Map/") + shape + "_" + colour;
}

// Filled by position: simple, hostage, hard. The order must match the fields of
// MainMenuMapPointInner.
MainMenuMapPointInner Inner(const char* colour) {
  return {Sprite("simple", colour), Sprite("hostage", colour), Sprite("hard", colour)};
}

// White leaves the sprite's own colours untinted. No sprite is set here; the owner of the picture
// chooses it.
Platform::Image* Picture(const std::string& name, GameObject& parent, Vector2 size) {
  Platform::Image* i = Panel(name, parent, size, {0, 0}, Palette::White);
  i->raycastTarget = false;
  i->preserveAspect = true;
  return i;
}

// Shared by the point template and the boss point inside a district, so both have the same
// children and sprites and a change here reaches both.
MainMenuMapPoint* FillPoint(GameObject& root) {
  auto* point = root.AddComponent<MainMenuMapPoint>();
  point->_animator = Unscaled(Animated(root, kPointAnimator));
  point->_greenState = Inner("green");
  point->_grayState = Inner("gray");
  point->_yellowState = Inner("yellow");
  // The entries differ just in the boss name; their six sprites are the same. A new skin needs its
  // name in kBossNames to get an entry at all.
  for (const char* boss : kBossNames)
    point->_bossSprites.push_back({boss, Sprite("boss", "green"), Sprite("boss", "gray"), Sprite("boss", "yellow"),
                                   Sprite("boss_right", "green"), Sprite("boss_right", "gray"),
                                   Sprite("boss_right", "yellow")});
  GameObject& icon = Rect("Icon", root, {64, 64})->GetGameObject();
  point->_iconParent = &icon;
  // Built first so that it lies behind the point and the boss picture. At 120 across it shows 32
  // units beyond the 56-wide point on each side.
  Platform::Image* halo = Picture("Selected", icon, {120, 120});
  halo->color = {1, 1, 1, 0.55f};
  point->_selectedImage = halo;
  point->_selectedAnimator = Unscaled(Animated(halo->GetGameObject(), kHaloAnimator));
  halo->GetGameObject().SetActive(false);
  point->_pointImage = Picture("Point", icon, {56, 56});
  point->_bossImage = Picture("Boss", icon, {96, 96});
  // A point starts as an ordinary one, with the round picture on and the boss picture off.
  point->_bossImage->GetGameObject().SetActive(false);
  // A sibling of Icon, not its child, so scaling or hiding the icon does not touch the effect.
  // Being built later, it also draws in front.
  point->_effectParent = &Rect("Effect", root, {120, 120})->GetGameObject();
  point->_effectPrefab = Platform::Template{kMapWinEffectTemplate};
  // Comes after the sprite names and pictures are set; called earlier, it would run on a
  // half-filled point.
  point->SetupGray();
  return point;
}

MainMenuMapPoint* BuildPoint(GameObject& parent, const std::string& name) {
  return FillPoint(Rect(name, parent, {64, 64})->GetGameObject());
}

GameObject* PointTemplate() {
  GameObject* root = FixedRoot("MapPoint", {64, 64});
  FillPoint(*root);
  return root;
}

// A road is a round step between two points, so it reads the same whichever way it turns.
GameObject* RoadTemplate() {
  GameObject* root = FixedRoot("MapRoad", {22, 22});
  auto* image = root->AddComponent<Platform::Image>();
  // Borrows the coin's round shape and tints it a pale, slightly see-through white.
  image->SetSprite(Icons::kCoin);
  image->color = {0.92f, 0.92f, 0.96f, 0.9f};
  image->raycastTarget = false;
  Unscaled(Animated(*root, kRoadAnimator));
  return root;
}

GameObject* WinEffect() {
  GameObject* root = FixedRoot("MapWinEffect", {140, 140});
  Platform::Image* star = Icon("Star", *root, Icons::kStar, {140, 140}, {0, 0}, Palette::Gold);
  // The animator is on the star, so the pop leaves the root's own placement and scale alone.
  Animated(star->GetGameObject(), "UI/Animators/Pop");
  return root;
}

// Nine points snake up the district in rows of three; the boss stands above.
std::vector<Vector3> PointPositions() {
  std::vector<Vector3> out;
  for (int i = 0; i < 9; ++i) {
    const int row = i / 3;
    // Odd rows run right to left, so neighbours in the list are neighbours on the map. Point 2 is
    // at (100, -120), point 3 straight above it at (100, -35), and point 8 ends the path at (100,
    // 50).
    const int col = row % 2 == 0 ? i % 3 : 2 - i % 3;
    out.push_back({-100.0f + 100.0f * static_cast<float>(col), -120.0f + 85.0f * static_cast<float>(row), 0});
  }
  return out;
}
// Used twice, for the boss point and for the end of the last road, so the two cannot drift apart.
constexpr Vector2 kBossAt{0, 130};

// Gives one road for each point, leading to the next one; an empty list gives no roads. In the
// result x and y are the midpoint and z holds the angle in degrees, not a depth.
std::vector<Vector3> RoadPositions(const std::vector<Vector3>& points) {
  std::vector<Vector3> out;
  for (size_t i = 0; i < points.size(); ++i) {
    const Vector2 a{points[i].x, points[i].y};
    // The last point has no successor, so its road leads to the boss: from (100, 50) to (0, 130)
    // the middle is (50, 90) and the angle about 141 degrees.
    const Vector2 b = i + 1 < points.size() ? Vector2{points[i + 1].x, points[i + 1].y} : kBossAt;
    const float degrees = std::atan2(b.y - a.y, b.x - a.x) * 57.29578f;
    out.push_back({(a.x + b.x) / 2, (a.y + b.y) / 2, degrees});
  }
  return out;
}

MapDistrict* BuildDistrict(GameObject& parent, int index, Vector2 pos, Platform::Color ground) {
  Platform::Image* area = Panel("District" + std::to_string(index + 1), parent, kDistrictSize, pos, ground);
  area->raycastTarget = false;
  GameObject& go = area->GetGameObject();
  auto* district = go.AddComponent<MapDistrict>();
  district->_boundingBox = Rect("BoundingBox", go, {320, 320});
  // Roads are built before points, so the points cover the road ends. Both holders stay empty
  // here; the district gets positions and template paths to fill them from.
  district->_roadParent = &Rect("Roads", go, kDistrictSize)->GetGameObject();
  district->_pointParent = &Rect("Points", go, kDistrictSize)->GetGameObject();
  district->_pointPrefab = Platform::Template{kMapPointTemplate};
  district->_roadPrefab = Platform::Template{kMapRoadTemplate};
  district->_pointsPositions = PointPositions();
  district->_roadsPositions = RoadPositions(district->_pointsPositions);
  // A see-through green over the whole district. It is built after the roads and points, so it
  // tints them, and before the boss point, which stays clear on top.
  Platform::Image* done = Panel("Completed", go, kDistrictSize, {0, 0}, {0.16f, 0.70f, 0.28f, 0.35f});
  done->raycastTarget = false;
  district->_completedState = &done->GetGameObject();
  MainMenuMapPoint* boss = BuildPoint(go, "BossPoint");
  // BuildPoint takes no position, so the boss is moved to its place afterwards.
  Platform::RectTransform::Of(boss->GetGameObject())->anchoredPosition = kBossAt;
  district->_bossPoint = boss;
  return district;
}

GameObject* WorldMap(const char* name, Platform::Color a, Platform::Color b) {
  GameObject* root = FixedRoot(name, kMapSize);
  auto* bg = root->AddComponent<Platform::Image>();
  bg->color = {0.08f, 0.12f, 0.18f, 1};
  bg->raycastTarget = false;
  auto* container = root->AddComponent<MapContainer>();
  // Districts in map order: up the map row by row, the rows snaking.
  for (int i = 0; i < MapGpsScreen::kDistrictsPerTemplate; ++i) {
    const int row = i / 3;
    const int col = row % 2 == 0 ? i % 3 : 2 - i % 3;
    // A step of 360 with districts of 340 leaves gaps of 20 and a margin of 10 at the map's edges.
    // District 0 is at (-360, -540), district 3 at (360, -180) and district 11 at (-360, 540), the
    // last place that fits.
    const Vector2 pos{-360.0f + 360.0f * static_cast<float>(col), -540.0f + 360.0f * static_cast<float>(row)};
    // Because the rows snake with three columns, alternating by index also alternates between
    // rows: district 5 lies above district 0 and gets the other colour, which makes a
    // checkerboard.
    container->_districts.emplace_back(BuildDistrict(*root, i, pos, (i % 2 == 0) ? a : b));
  }
  return root;
}

GameObject* MapMainMenu() {
  // Over the start animation: nothing here takes a tap, so the round's first shots reach the game.
  GameObject* root = Root("MapMainMenuScreen");
  auto* screen = root->AddComponent<MapMainMenuScreen>();
  // The widget comes back switched off and is left that way here, unlike on the home screen.
  screen->_mapGps = BuildMapWidget(*root, {1000, 1500}, {0, 60});
  return root;
}

GameObject* MapHome() {
  GameObject* root = Root("MapHomeScreen");
  Dimmer(*root);
  auto* screen = root->AddComponent<MapHomeScreen>();
  Platform::Image* panel = Panel("Center", *root, {1020, 1700}, {0, 20}, Palette::Panel);
  panel->raycastTarget = false;
  GameObject& p = panel->GetGameObject();
  // The animator goes on the panel, so the popup's motion leaves the dimmer behind it still.
  screen->_animator = Animated(p, kPopupAnimator);
  MapGpsScreen* map = BuildMapWidget(p, {980, 1460}, {0, 60});
  // BuildMapWidget returns its object inactive, so without this the popup would open with no map
  // in it.
  map->GetGameObject().SetActive(true);
  screen->_map = map;
  screen->_zoomButton = TextButton("ZoomButton", p, "map_zoom", {420, 130}, {0, -760}, Palette::Blue);
  screen->_closeButton = Button("CloseButton", p, "X", {150, 130}, {-90, -80}, Palette::Red, {1.0f, 1.0f});
  return root;
}

// The stage strip under the level bar: a line and the stage's points on it.
GameObject* StageStrip() {
  GameObject* root = Root("LevelProgress");
  auto* screen = root->AddComponent<LevelProgressScreen>();
  Platform::Image* strip = Panel("Strip", *root, {1000, 150}, {0, -330}, Palette::Strip, {0.5f, 1.0f});
  strip->raycastTarget = false;
  GameObject& s = strip->GetGameObject();
  screen->_animator = Animated(s, "UI/Animators/Strip");
  // Built before the Points holder so that the line runs behind the points.
  Platform::Image* line = Panel("Line", s, {880, 8}, {0, 0}, Palette::Grey);
  line->raycastTarget = false;
  screen->_lineObject = &line->GetGameObject();
  screen->_progressParent = &Rect("Points", s, {960, 120})->GetGameObject();
  // The strip uses the map's own point template, so a change to FillPoint shows here as well.
  screen->_progressPointPrefab = Platform::Template{kMapPointTemplate};
  return root;
}

}  // namespace

// Builds the map widget under any parent and answers it inactive; the caller decides whether to
// switch it on. Children draw in the order they are built: map, title, captions, confetti, loading
// cover and, last, the tap button over everything.
MapGpsScreen* BuildMapWidget(GameObject& parent, Vector2 size, Vector2 pos) {
  GameObject& go = Rect("MapGps", parent, size, pos)->GetGameObject();
  auto* map = go.AddComponent<MapGpsScreen>();
  map->_animator = Unscaled(Animated(go, kMapAnimator));
  // Wraps each name in an asset path, while RegisterMap registers the bare name. The list keeps
  // the order of kMapTemplates.
  for (const char* path : kMapTemplates)
    map->_mapsPrefabs.emplace_back(std::string("Assets/Resources/") + path + ".prefab");
  // The viewport is 160 shorter than the widget and 40 lower, which leaves 120 free at the top for
  // the world's name and 40 at the bottom.
  Platform::RectTransform* viewport = Rect("Viewport", go, {size.x, size.y - 160}, {0, -40});
  // The mask cuts the map to the shape of the image added next and keeps that image itself unseen.
  // A map of 1080x1440 is larger than the viewport, so it would otherwise spill over the frame.
  viewport->GetGameObject().AddComponent<Platform::Mask>()->showMaskGraphic = false;
  viewport->GetGameObject().AddComponent<Platform::Image>()->raycastTarget = false;
  map->_mapContainer = viewport;
  map->_mapParent = &Rect("MapParent", viewport->GetGameObject(), {size.x, size.y - 160})->GetGameObject();
  map->_worldText = Label("World", go, "", 72, {size.x, 100}, {0, size.y / 2 - 60});
  map->_worldText->color = Palette::Gold;

  GameObject& captions = Rect("Captions", go, {size.x, 200}, {0, 160})->GetGameObject();
  auto* text = captions.AddComponent<MapText>();
  text->_animator = Unscaled(Animated(captions, kTextAnimator));
  text->_mapUnlocked = &Localised("MapUnlocked", captions, "map_unlocked", 84, {size.x, 160})->GetGameObject();
  text->_districtCompleted =
      &Localised("DistrictCompleted", captions, "map_district_completed", 84, {size.x, 160})->GetGameObject();
  text->_worldCompleted =
      &Localised("WorldCompleted", captions, "map_world_completed", 84, {size.x, 160})->GetGameObject();
  // The three captions share one place, so they all start off; otherwise they would lie on top of
  // each other.
  for (auto* t : {text->_mapUnlocked.GetAlive(), text->_districtCompleted.GetAlive(), text->_worldCompleted.GetAlive()})
    t->SetActive(false);
  map->_mapText = text;

  GameObject& confetti = Rect("Confetti", go, size)->GetGameObject();
  const Platform::Color colours[] = {Palette::Gold, Palette::Green, Palette::Blue, Palette::Red, Palette::Orange};
  // Spreads ten stars evenly from 60 inside the left edge to 60 inside the right, on three heights
  // in turn. With a size of 1000x1500, x runs from -440 to 440 in steps of about 98, and y cycles
  // through 530, 470 and 410.
  for (int i = 0; i < 10; ++i)
    Icon("Bit" + std::to_string(i), confetti, Icons::kStar, {50, 50},
         {-size.x / 2 + 60 + static_cast<float>(i) * (size.x - 120) / 9,
          size.y / 2 - 220 - static_cast<float>(i % 3) * 60},
         colours[i % 5]);
  confetti.SetActive(false);
  map->_confettiParticles = &confetti;

  Platform::Image* loading = Panel("Loading", go, size, {0, 0}, Palette::Dim);
  loading->raycastTarget = false;
  map->_loadingAnimator = Unscaled(Animated(loading->GetGameObject(), kLoadingAnimator));

  // Covers the whole widget, nearly invisible, so a tap anywhere on it counts. It starts off
  // because, while active, it would take the taps meant for what is below.
  Platform::Button* tap =
      TextButton("TapToContinue", go, "map_tap_to_continue", {size.x, size.y}, {0, 0}, {0, 0, 0, 0.01f});
  tap->GetGameObject().SetActive(false);
  map->_tapToContinueButton = tap;
  go.SetActive(false);
  return map;
}

void RegisterMap() {
  auto& registry = Platform::Registry::Instance();
  registry.RegisterTemplate(kMapPointTemplate, PointTemplate);
  registry.RegisterTemplate(kMapRoadTemplate, RoadTemplate);
  registry.RegisterTemplate(kMapWinEffectTemplate, WinEffect);
  // WorldMap needs a name and two ground colours, so a lambda supplies them and takes no arguments
  // itself. BuildMapWidget walks the whole of kMapTemplates, so a path added there needs its own
  // registration here.
  registry.RegisterTemplate(kMapTemplates[0], [] {
    return WorldMap("WorldMap1", {0.20f, 0.36f, 0.26f, 1}, {0.24f, 0.40f, 0.30f, 1});
  });
  registry.RegisterTemplate(kMapTemplates[1], [] {
    return WorldMap("WorldMap2", {0.38f, 0.32f, 0.22f, 1}, {0.42f, 0.36f, 0.26f, 1});
  });
  registry.RegisterTemplate("UI/Screens/MapGpsScreen", MapMainMenu);
  registry.RegisterTemplate("UI/Screens/MapHomeScreen", MapHome);
  registry.RegisterTemplate("UI/Screens/LevelProgress", StageStrip);
}

}  // namespace UI::Templates
