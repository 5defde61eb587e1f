// The world map widget in its three shows (win screen, level start, home
// popup), played on the unscaled clock with the game paused, and the inputs
// it cannot play: each of those ends the show at once with a log line.
#include <gtest/gtest.h>

#include <set>

#include "core/data/Var.h"
#include "core/settings/GlobalSettings.h"
#include "platform/engine/Time.h"
#include "support/LogLines.h"
#include "ui/ScreenFixture.h"
#include "ui/map/MapContainer.h"
#include "ui/map/MapScreens.h"
#include "ui/templates/MapWidget.h"
#include "ui/templates/UiBuild.h"

namespace UiTests {
namespace {

using Game::LevelType;
using Game::Var;
using UI::MainMenuMapPoint;
using UI::MapDistrict;
using UI::MapGpsScreen;
using Color = UI::MainMenuMapPoint::PointColor;

// Level types the map asks the flow for: a pattern a test can read back.
LevelType TypeOf(int level) {
  // The pattern repeats after four levels, so over the nine points of a district a shift by one
  // level gives a mismatch. Level 11 is Hostage, 12 Simple and 13 Hard.
  switch (level % 4) {
    case 1:
      return LevelType::Hard;
    case 2:
      return LevelType::CoverMode;
    case 3:
      return LevelType::Hostage;
    default:
      return LevelType::Simple;
  }
}

// Runs the map widget in a bare host or inside its two screens and records what it asks of the
// level flow: the levels whose types it wanted and the stages it had regenerated. Finished raises
// a counter, and the helpers take the end of a show from that. The records start empty in each
// test, but a test that plays several shows and waits on the counter has to set finished back to 0
// between them.
class MapTest : public ContentScreenTest {
 protected:
  void SetUp() override {
    ContentScreenTest::SetUp();
    UI::LevelFlowBindings b;
    // Bound before a widget exists, because the map asks for types already during Init: the tests
    // read them back with no frame in between.
    b.getLevelType = [this](int level, bool) {
      asked.insert(level);
      return TypeOf(level);
    };
    b.checkRegenerateStageStructure = [this](int level) { regenerated.push_back(level); };
    UI::LevelFlowLink::Bind(std::move(b));
    Platform::Registry::Instance().RegisterTemplate("Tests/MapHost", [] {
      Platform::GameObject* root = UI::Build::Root("MapHost");
      UI::Templates::BuildMapWidget(*root, {1000, 1300})->GetGameObject().SetActive(true);
      return root;
    });
  }
  void TearDown() override {
    // Reset here rather than at the end of each test, since a failed ASSERT leaves the test early
    // with the clock still frozen.
    Platform::Time::SetTimeScale(1);
    ContentScreenTest::TearDown();
  }
  MapGpsScreen* Widget() {
    host = engine->Instantiate(Platform::Template{"Tests/MapHost"}, &manager->GetGameObject().GetTransform());
    MapGpsScreen* map = host->GetComponentInChildren<MapGpsScreen>();
    // Added before the caller runs Init, so a show that ends at once is counted too.
    map->Finished.Add(Game::Handler<>::Bind(owner, [this] { ++finished; }));
    return map;
  }
  // Win-screen show for the level just won, as the win screen computes it.
  MapGpsScreen* Win(int won, int l = 10) {
    Var::SetCurrentLevel(won + 1);
    MapGpsScreen* map = Widget();
    const int c = won + 1;
    // Winning 25 gives c = 26, hence stage (26 - 2) / 10 + 1 = 3 and point index 24 % 10 = 4. The
    // last argument is true only for c = l + 1, the win that ends the first stage and unlocks the
    // map.
    map->Init((c - 2) / l + 1, (c - 2) % l, c == l + 1);
    return map;
  }
  // Runs until Finished or `limit` seconds; answers the seconds taken.
  float UntilFinished(float limit) {
    float t = 0;
    // Adds a fixed step per frame, so the answer is good to about one frame. If Finished has
    // already come it is 0, and without Finished it ends near the limit, so callers check the
    // counter as well.
    while (finished == 0 && t < limit) {
      Frame();
      t += kFrame;
    }
    return t;
  }
  bool TapContinue(MapGpsScreen& map, float limit = 10) {
    // The button is looked up again each frame, as it becomes active only when the show reaches
    // its waiting point. False means that it did not within the limit, so callers assert the
    // result.
    for (float t = 0; t < limit; t += kFrame) {
      Platform::Button* b = map._tapToContinueButton.GetAlive();
      if (b && b->GetGameObject().ActiveInHierarchy()) {
        Frame();  // laid out once before the tap
        Tap(*b);
        return true;
      }
      Frame();
    }
    return false;
  }
  static MapDistrict& D(MapGpsScreen& map, int i) { return *map.Districts()[static_cast<size_t>(i)].GetAlive(); }
  static MainMenuMapPoint& P(MapGpsScreen& map, int d, int i) {
    return *D(map, d).GetMapPoints()[static_cast<size_t>(i)].GetAlive();
  }
  static bool Completed(MapDistrict& d) { return d._completedState->ActiveSelf(); }
  static float Scale(MapGpsScreen& map) { return map.MapRect()->GetGameObject().GetTransform().LocalScale().x; }
  void ExpectTyped(MapGpsScreen& map, int district, int firstLevel) {
    // Covers the nine level points; with ten levels to a stage the tenth is the boss, whose marker
    // is checked separately.
    for (int c = 0; c < 9; ++c) {
      const int level = firstLevel + c;
      EXPECT_TRUE(asked.count(level)) << "level " << level;
      // The map draws cover levels as hostage ones: level 14 is CoverMode to the flow, but its
      // point must say Hostage.
      const LevelType want = TypeOf(level) == LevelType::CoverMode ? LevelType::Hostage : TypeOf(level);
      EXPECT_EQ(P(map, district, c).PointType(), want) << "level " << level;
    }
  }

  Platform::GameObject* host = nullptr;
  int finished = 0;
  std::set<int> asked;
  std::vector<int> regenerated;
};

TEST_F(MapTest, TheFirstShowUnlocksTheMapWaitsForTheTapAndZoomsOntoTheFirstDistrict) {
  Platform::Time::SetTimeScale(0);  // the map plays on unscaled time
  // The current level becomes 11, the first of stage 2. The map begins there: district 0 holds
  // stage 2, and stage 1 has no district.
  MapGpsScreen* map = Win(10);
  EXPECT_EQ(map->TemplateIndex(), 0);
  ExpectTyped(*map, 0, 11);
  EXPECT_EQ(regenerated, std::vector<int>{11});
  Seconds(0.1f);
  // Taken before the zoom as a base. The fitted scale depends on the layout, so the zoom is
  // checked as a ratio.
  const float whole = Scale(*map);
  // Longer than the 4.8 s that the rest of the show takes after the tap, so a show that did not
  // wait would have finished by now.
  Seconds(8);
  EXPECT_EQ(finished, 0) << "the first show waits for the tap";
  EXPECT_TRUE(map->_mapText->_mapUnlocked->ActiveSelf());
  ASSERT_TRUE(TapContinue(*map));
  const float t = UntilFinished(10);
  EXPECT_EQ(finished, 1);
  EXPECT_NEAR(t, 0.75f + 2 + 9 * 0.05f + 0.05f + 1 + 0.25f + 0.3f, 0.2f);
  EXPECT_GT(Scale(*map), whole * 1.5f) << "zoomed onto district 0";
  for (int i = 0; i <= 9; ++i) EXPECT_EQ(P(*map, 0, i).Color(), Color::Gray) << i;
  EXPECT_TRUE(P(*map, 0, 8).GetGameObject().ActiveSelf());
}

TEST_F(MapTest, WinningAStageLevelCompletesItsPointInTheDistrictOfItsStage) {
  Platform::Time::SetTimeScale(0);
  MapGpsScreen* map = Win(25);
  const float t = UntilFinished(5);
  // Level 25 is the fifth of stage 3, so the show plays in district 1 at index 4: points 0 to 4
  // turn green and the next stays gray. No tap is needed, and the parts of the show add up to 2.2
  // s.
  ASSERT_EQ(finished, 1);
  EXPECT_NEAR(t, 0.85f + 0.8f + 0.25f + 0.3f, 0.15f);
  EXPECT_TRUE(Completed(D(*map, 0)));
  EXPECT_EQ(D(*map, 0).BossPoint()->Color(), Color::Green);
  EXPECT_FALSE(Completed(D(*map, 1)));
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(D(*map, i).BossPoint()->GetGameObject().ActiveSelf(), i == 1) << "boss marker " << i;
  for (int i = 0; i <= 4; ++i) EXPECT_EQ(P(*map, 1, i).Color(), Color::Green) << i;
  EXPECT_EQ(P(*map, 1, 5).Color(), Color::Gray);
  ExpectTyped(*map, 1, 21);
}

TEST_F(MapTest, WinningABossPlaysTheDistrictShowOntoTheNextDistrict) {
  // c = 31 gives index 29 % 10 = 9, the last of its stage, which makes this a boss win. The typed
  // points are then those of the next stage, levels 31 to 39 in district 2.
  MapGpsScreen* map = Win(30);
  EXPECT_EQ(map->NextMapStage(), 2);
  ExpectTyped(*map, 2, 31);
  ASSERT_TRUE(TapContinue(*map));
  EXPECT_TRUE(Completed(D(*map, 1)));
  EXPECT_TRUE(map->_mapText->_districtCompleted->ActiveSelf() || !map->_mapText->_worldCompleted->ActiveSelf());
  UntilFinished(6);
  EXPECT_EQ(finished, 1);
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(D(*map, i).BossPoint()->GetGameObject().ActiveSelf(), i == 2) << "boss marker " << i;
  EXPECT_TRUE(P(*map, 2, 0).GetGameObject().ActiveSelf());
}

TEST_F(MapTest, WinningTheLastDistrictChangesTheWorldAndEndsSixAndAQuarterSecondsAfterTheTap) {
  Platform::Time::SetTimeScale(0);
  // Level 130 ends stage 13, the twelfth and last district of the template. Stage 14 therefore
  // opens the second template at district 0, with level 131 as its first point.
  MapGpsScreen* map = Win(130);
  EXPECT_EQ(map->TemplateIndex(), 0);
  ASSERT_TRUE(TapContinue(*map));
  EXPECT_TRUE(map->_confettiParticles->ActiveSelf());
  const float t = UntilFinished(10);
  EXPECT_EQ(finished, 1);
  EXPECT_NEAR(t, 6.25f + 0.3f, 0.15f);
  EXPECT_EQ(map->TemplateIndex(), 1);
  EXPECT_EQ(map->_worldText->GetText(), "WORLD 2");
  ExpectTyped(*map, 0, 131);
  for (int i = 0; i < 12; ++i) EXPECT_FALSE(Completed(D(*map, i)));
}

TEST_F(MapTest, BossMarkersCarryTheirStagesHeroicSkinAndIndexWhateverTheStageLength) {
  // Two lengths show that the skin is looked up by level and not by stage. Marker i belongs to
  // stage 2 + i, whose boss is level (2 + i) * l: marker 3 asks for level 50 with ten levels and
  // for 35 with seven.
  for (int l : {10, 7}) {
    SCOPED_TRACE(l);
    Remote({{"levels_on_stage", l}});
    Var::SetCurrentLevel(l + 1);
    MapGpsScreen* map = Widget();
    map->InitForMainMenu(2, 0);
    for (int i = 0; i < 12; ++i) {
      MainMenuMapPoint& boss = *D(*map, i).BossPoint();
      EXPECT_EQ(boss._skinIndex, 2 + i);
      EXPECT_EQ(boss._skinName, Game::GlobalSettings::GetHeroicSkin((2 + i) * l));
      EXPECT_EQ(boss.IsSelected(), i == 0);
    }
    // The next pass builds its own host; the frame gives this one time to go.
    engine->Destroy(host);
    Frame();
  }
}

TEST_F(MapTest, TheLevelStartScreenShowsTheNextLevelForTwoAndAHalfSecondsAndCloses) {
  struct Case {
    int level, district, index;
  };
  // Here the level is the one about to be played, not one just won: 37 lies in stage 36 / 10 + 1 =
  // 4, so district 2, at index 36 % 10 = 6.
  for (Case c : {Case{11, 0, 0}, Case{21, 1, 0}, Case{37, 2, 6}}) {
    SCOPED_TRACE(c.level);
    Var::SetCurrentLevel(c.level);
    auto* screen = ShowAs<UI::MapMainMenuScreen>(Game::UIScreens::MapGpsScreen);
    ASSERT_NE(screen, nullptr);
    // The screen goes away by itself during the test, so its end is read from a handle and not
    // from the raw pointer.
    Platform::Handle<UI::MapMainMenuScreen> alive(screen);
    MapGpsScreen& map = *screen->_mapGps.GetAlive();
    Frame();
    for (int i = 0; i < c.district; ++i) EXPECT_TRUE(Completed(D(map, i)));
    for (int i = 0; i < 9; ++i)
      EXPECT_EQ(P(map, c.district, i).Color(), i < c.index    ? Color::Green
                                               : i == c.index ? Color::Yellow
                                                              : Color::Gray)
          << i;
    Seconds(2.4f);
    EXPECT_TRUE(manager->IsScreenShown(Game::UIScreens::MapGpsScreen));
    Seconds(0.5f);
    EXPECT_FALSE(manager->IsScreenShown(Game::UIScreens::MapGpsScreen));
    Frame();
    EXPECT_EQ(alive.GetAlive(), nullptr);
  }
}

TEST_F(MapTest, APopupOverTheLevelStartMapClosesItAtOnce) {
  Var::SetCurrentLevel(11);
  ASSERT_NE(ShowAs<UI::MapMainMenuScreen>(Game::UIScreens::MapGpsScreen), nullptr);
  Seconds(0.5f);
  ASSERT_NE(manager->Show(Game::UIScreens::SettingsScreen), nullptr);
  Frame();
  EXPECT_FALSE(manager->IsScreenShown(Game::UIScreens::MapGpsScreen));
  // More than the 2.5 s the show would have lasted, so a timer left behind would fire while the
  // popup is still open.
  Seconds(3);  // nothing of the closed show runs on
  manager->TryGetScreen(Game::UIScreens::SettingsScreen)->Close();
  Seconds(0.5f);
  EXPECT_FALSE(manager->IsScreenShown(Game::UIScreens::MapGpsScreen)) << "nothing comes back when the popup closes";
}

TEST_F(MapTest, TheHomePopupRefusesAZoomTapWhileAZoomPlays) {
  // Level 25 is still to be played, so stage 2 is complete and the zoom goes to district 1.
  Var::SetCurrentLevel(25);
  auto* popup = ShowAs<UI::MapHomeScreen>(Game::UIScreens::MapHomeScreen);
  ASSERT_NE(popup, nullptr);
  Seconds(0.5f);
  MapGpsScreen& map = *popup->_map.GetAlive();
  EXPECT_TRUE(Completed(D(map, 0)));
  EXPECT_FALSE(P(map, 1, 0).GetGameObject().ActiveSelf()) << "the district's points wait for the zoom";
  const float whole = Scale(map);
  Tap(*popup->_zoomButton.GetAlive());
  EXPECT_TRUE(popup->NextZoomOut());
  // NextZoomOut flips at the tap, not when the zoom ends. Had this second tap been taken, it would
  // be false again.
  Tap(*popup->_zoomButton.GetAlive());  // still zooming in
  EXPECT_TRUE(popup->NextZoomOut());
  Seconds(1);
  EXPECT_GT(Scale(map), whole * 1.5f);
  EXPECT_TRUE(P(map, 1, 0).GetGameObject().ActiveSelf());
  Tap(*popup->_zoomButton.GetAlive());
  EXPECT_FALSE(popup->NextZoomOut());
  Seconds(1);
  EXPECT_NEAR(Scale(map), whole, 1e-3f);
  EXPECT_FALSE(P(map, 1, 0).GetGameObject().ActiveSelf());
}

TEST_F(MapTest, AWidgetDestroyedMidShowRunsNothingOfIt) {
  MapGpsScreen* map = Win(130);
  ASSERT_TRUE(TapContinue(*map));
  Seconds(0.7f);  // inside the map change
  engine->Destroy(host);
  // Covers what is left of a show of about 6.5 s, so a step still scheduled would run here and
  // raise finished.
  Seconds(8);
  EXPECT_EQ(finished, 0);
}

// Each case spoils one input; the show must end at once (or, for a stage
// length the districts do not fit, end as usual) with its log line.
TEST_F(MapTest, InputsTheShowCannotPlayEndItWithALogLine) {
  auto& registry = Platform::Registry::Instance();
  // A copy of the registered maker, which the lambda below keeps by value to build a real map
  // before it spoils one district.
  const auto real = *registry.FindTemplate(UI::Templates::kMapTemplates[0]);
  registry.RegisterTemplate("Tests/EightRoads", [real] {
    Platform::GameObject* root = real();
    root->GetComponent<UI::MapContainer>()->_districts[3]->_roadsPositions.pop_back();
    return root;
  });
  registry.RegisterTemplate("Tests/NoDistricts", [] {
    Platform::GameObject* root = UI::Build::Root("Empty");
    root->AddComponent<UI::MapContainer>();
    return root;
  });
  struct Case {
    const char* name;
    std::function<void(MapGpsScreen&)> spoil;
    const char* logged;
  };
  const Case cases[] = {
      {"no templates", [](MapGpsScreen& m) { m._mapsPrefabs.clear(); }, "no map templates"},
      {"a district with 8 roads",
       [](MapGpsScreen& m) {
         // The link's path has to match the name registered above: the part after
         // Assets/Resources, without the extension.
         m._mapsPrefabs = {ChunkSaveSystem::GameObjectLink("Assets/Resources/Tests/EightRoads.prefab")};
       },
       "district 3"},
      {"a template without districts",
       [](MapGpsScreen& m) {
         m._mapsPrefabs = {ChunkSaveSystem::GameObjectLink("Assets/Resources/Tests/NoDistricts.prefab")};
       },
       "has no districts"},
      {"a map animator without \"Finished\"",
       [](MapGpsScreen& m) { m._animator->SetController(ClosingController(0.2f, false)); }, "Finished"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new log for each case, so the line of an earlier case cannot satisfy the check of this
    // one.
    TestSupport::LogLines log;
    finished = 0;
    Var::SetCurrentLevel(26);
    MapGpsScreen* map = Widget();
    c.spoil(*map);
    // The same arguments as for a normal win of level 25, which plays for about 2 s. Only the
    // spoilt input can bring Finished within two frames.
    map->Init(3, 4, false);
    Frames(2);
    EXPECT_EQ(finished, 1);
    EXPECT_NE(log.Errors().find(c.logged), std::string::npos) << log.Errors();
    engine->Destroy(host);
    Frame();
  }
}

TEST_F(MapTest, StageLengthsTheDistrictsDoNotFitStillEnd) {
  {
    SCOPED_TRACE("12 levels on a stage");
    Remote({{"levels_on_stage", 12}});
    TestSupport::LogLines log;
    // c = 24 gives stage 22 / 12 + 1 = 2 and index 22 % 12 = 10. Unlike the spoilt inputs above,
    // this one only warns and the show plays on to its end.
    Win(23, 12);  // index 10 of 9 points
    UntilFinished(5);
    EXPECT_EQ(finished, 1);
    EXPECT_NE(log.Warnings().find("past the 9 points"), std::string::npos) << log.Warnings();
    engine->Destroy(host);
    Frame();
  }
  {
    SCOPED_TRACE("0 levels on a stage counts as 1: every win is a boss");
    Remote({{"levels_on_stage", 0}});
    // Left at 1 by the first show, it would make UntilFinished return at once.
    finished = 0;
    // With one level to a stage the index is 4 % 1 = 0, which is also the last one, so the show
    // waits for the tap as after a boss.
    MapGpsScreen* map = Win(5, 1);
    ASSERT_TRUE(TapContinue(*map));
    UntilFinished(8);
    EXPECT_EQ(finished, 1);
  }
}

TEST_F(MapTest, TheLevelStartMapInTheFirstStageClosesAtOnce) {
  TestSupport::LogLines log;
  // Level 4 lies in stage 1, and the districts begin with stage 2, so there is nothing to zoom
  // onto.
  Var::SetCurrentLevel(4);
  ASSERT_NE(ShowAs<UI::MapMainMenuScreen>(Game::UIScreens::MapGpsScreen), nullptr);
  Frames(2);
  EXPECT_FALSE(manager->IsScreenShown(Game::UIScreens::MapGpsScreen));
  EXPECT_NE(log.Warnings().find("no district"), std::string::npos);
}

}  // namespace
}  // namespace UiTests
