// One level point: sprites by colour and type, the boss face by skin and
// index, and the current point's pulse or delayed completion.
#include <gtest/gtest.h>

#include "platform/engine/Time.h"
#include "ui/ScreenFixture.h"
#include "ui/map/MainMenuMapPoint.h"
#include "ui/templates/MapWidget.h"

namespace UiTests {
namespace {

using Game::LevelType;
using UI::MainMenuMapPoint;
using Color = UI::MainMenuMapPoint::PointColor;

// Builds points from the map point template under the screen manager's object and checks their
// fields directly: sprite keys, colour, active flags and icon scale. Point() hands out a new
// object on each call, with a two-entry boss table whose short keys stand in for asset paths. The
// boss and sprite tests set type, colour and skin step by step; the pulse test goes through Init
// and then lets frames pass. TearDown restores the time scale that the pulse test sets to zero.
class MapPointTest : public ContentScreenTest {
 protected:
  void TearDown() override {
    // The scale is static state: a zero left by a test would carry over into the next one.
    Platform::Time::SetTimeScale(1);
    ContentScreenTest::TearDown();
  }
  // Each row of the table is the skin name, then green, gray and yellow, then the same three
  // facing right. Green at index 4 gives "cg", gray at index 5 gives "cgrR".
  MainMenuMapPoint& Point() {
    Platform::GameObject* go = engine->Instantiate(Platform::Template{UI::Templates::kMapPointTemplate},
                                                   &manager->GetGameObject().GetTransform());
    MainMenuMapPoint* p = go->GetComponent<MainMenuMapPoint>();
    // Two entries that tell apart by their sprites.
    p->_bossSprites = {{"default", "g", "gr", "y", "gR", "grR", "yR"},
                       {"boss_cuba", "cg", "cgr", "cy", "cgR", "cgrR", "cyR"}};
    return *p;
  }
  static std::string Boss(MainMenuMapPoint& p) { return p._bossImage->SpriteKey(); }
  static float Facing(MainMenuMapPoint& p) { return p._bossImage->GetGameObject().GetTransform().LocalScale().x; }
};

TEST_F(MapPointTest, TheBossFaceFollowsTheSkinNameAndTheIndex) {
  struct Case {
    const char* skin;
    int index;
    Color color;
    const char* sprite;
    const char* halo;
    float facing;
  };
  // The halo takes the yellow sprite of the same facing, whatever the point's own colour: gray at
  // index 5 shows "cgrR" with the halo "cyR".
  const Case cases[] = {
      {"boss_cuba", 4, Color::Green, "cg", "cy", 1},     // even: plain sprites
      {"boss_cuba", 5, Color::Gray, "cgrR", "cyR", -1},  // 5 mod 4 = 1: right-facing, mirrored
      {"boss_cuba", 7, Color::Yellow, "cyR", "cyR", 1},  // 7 mod 4 = 3: right-facing as drawn
      {"nobody", 4, Color::Gray, "gr", "y", 1},          // an unknown skin takes the first entry
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.skin) + " " + std::to_string(c.index));
    MainMenuMapPoint& p = Point();
    // SetPointType leaves the point yellow, as the next test checks, so the colour of the case has
    // to be applied after it.
    p.SetPointType(LevelType::Boss);
    p.SetupPointInner(c.color, LevelType::Boss);
    p.SetBossSkin(c.skin, c.index, true);
    EXPECT_EQ(Boss(p), c.sprite);
    EXPECT_EQ(p._selectedImage->SpriteKey(), c.halo);
    EXPECT_EQ(Facing(p), c.facing);
    EXPECT_TRUE(p._bossImage->GetGameObject().ActiveSelf());
    EXPECT_FALSE(p._pointImage->GetGameObject().ActiveSelf());
  }
}

TEST_F(MapPointTest, NormalPointsTakeTheirColoursSpriteAndACoverLevelKeepsTheLastOne) {
  MainMenuMapPoint& p = Point();
  p.SetPointType(LevelType::Hard);
  EXPECT_EQ(p.Color(), Color::Yellow) << "a new type ends yellow";
  EXPECT_EQ(p._pointImage->SpriteKey(), "UI/Map/hard_yellow");
  p.SetupGreen();
  EXPECT_EQ(p._pointImage->SpriteKey(), "UI/Map/hard_green");
  p.SetupPointInner(Color::Gray, LevelType::CoverMode);
  EXPECT_EQ(p._pointImage->SpriteKey(), "UI/Map/hard_green");
  EXPECT_EQ(p.GetSpriteByColor(static_cast<Color>(7)), nullptr);
}

TEST_F(MapPointTest, TheCurrentPointPulsesOnTheMainScreenAndCompletesElsewhereEvenWhilePaused) {
  MainMenuMapPoint& menu = Point();
  // Going by the outcomes in this test, the three flags are passed, current and on the main
  // screen.
  menu.Init(LevelType::Simple, false, true, true);
  Platform::Transform& icon = menu._iconParent->GetTransform();
  // Both start values lie outside the expected range, so the first frame replaces them.
  float low = 10, high = 0;
  for (int i = 0; i < 120; ++i) {
    Frame();
    low = std::min(low, icon.LocalScale().x);
    high = std::max(high, icon.LocalScale().x);
  }
  EXPECT_LT(low, 0.95f);
  EXPECT_GT(high, 1.2f);
  EXPECT_EQ(menu.Color(), Color::Gray);

  Platform::Time::SetTimeScale(0);
  MainMenuMapPoint& strip = Point();
  strip.Init(LevelType::Hostage, false, true, false);
  // The change to green falls between 0.7 and 0.8 seconds. With the time scale at zero, only a
  // wait on real time gets there.
  Seconds(0.7f);
  EXPECT_EQ(strip.Color(), Color::Gray);
  Seconds(0.1f);
  EXPECT_EQ(strip.Color(), Color::Green);
  EXPECT_EQ(strip._pointImage->SpriteKey(), "UI/Map/hostage_green");

  MainMenuMapPoint& passed = Point();
  // A passed point is green straight after Init, with no frame in between.
  passed.Init(LevelType::Simple, true, false, false);
  EXPECT_EQ(passed.Color(), Color::Green);
}

}  // namespace
}  // namespace UiTests
