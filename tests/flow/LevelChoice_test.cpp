/*
 * Checks how a level number is turned into what gets played: its type, its chunk patterns, its
 * world, its bonus level and the scene that is loaded. The fixture stores a stage plan, and the
 * tests lay overrides, tutorial entries, switches and debug settings over it to pin down which
 * source wins. Some lookups also write: asking for patterns can change the current world, and
 * asking for a bonus level can rewrite the rotation index. The order of calls inside a test is
 * therefore part of what it checks.
 */
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "core/configs/BonusLevelsConfigWrapper.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/LevelEvents.h"
#include "core/levels/StagePosition.h"
#include "core/reports/CustomExceptionEvent.h"
#include "core/scene/SceneLoader.h"
#include "flow/level/LevelSceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/support/ServiceTestSupport.h"
#include "support/CoverScene.h"

using namespace Game;
using FlowTest::FlowFixture;

namespace {

using T = LevelType;

std::vector<LevelType> Plan(std::initializer_list<LevelType> types) { return types; }

class LevelChoiceTest : public FlowFixture {
 protected:
  // A stage of ten: a cover level at 0, hostage at 2, hard at 5, boss last.
  void SetUp() override {
    FlowFixture::SetUp();
    Var::SetStageStructure(Plan({T::CoverMode, T::Simple, T::Hostage, T::Simple, T::Simple, T::Hard, T::Simple,
                                 T::Simple, T::Simple, T::Boss}));
  }
  // Reduces the patterns of a level to a short string the tests can compare. A fixed sequence is
  // named by the path of its last chunk, or "fixed" when it is empty or that chunk has no path.
  // The call is not a pure read: GetPatterns may move the game to another world.
  static std::string PatternsKind(int level) {
    auto p = Levels().GetPatterns(level);
    if (!p) return "none";
    if (std::holds_alternative<std::shared_ptr<const RandomPatternsConfig>>(*p)) return "random";
    if (std::holds_alternative<std::shared_ptr<const EventPatternsConfig>>(*p)) return "event";
    // The two other alternatives are ruled out above; std::get throws if the variant ever holds
    // something else.
    const auto& fixed = std::get<std::shared_ptr<const TutorialPatternsConfig>>(*p);
    return fixed->PatternsSequence().empty() ? "fixed" : fixed->PatternsSequence().back().Path().value_or("fixed");
  }
};

TEST_F(LevelChoiceTest, StagePositions) {
  // Each case is level, stage length, expected position. Levels count from 1 and positions from 0,
  // so level 30 in stages of ten gives (30 - 1) % 10 = 9. A length of zero or less gives position
  // 0 instead of a division by zero.
  const std::tuple<int, int, int> cases[] = {
      {1, 10, 0}, {9, 10, 8}, {10, 10, 9}, {11, 10, 0}, {20, 10, 9}, {30, 10, 9}, {7, 1, 0}, {7, 0, 0}, {7, -3, 0}};
  for (auto [level, l, p] : cases) EXPECT_EQ(Stage::Position(level, l), p) << level << " of " << l;
  // Keeps anything written to stderr by the out-of-range setting out of the test output; the text
  // itself is not checked.
  testing::internal::CaptureStderr();
  Set({{"levels_on_stage", 0}});
  EXPECT_EQ(Stage::LevelsOnStage(), 1) << "a stage holds at least one level";
  testing::internal::GetCapturedStderr();
}

TEST_F(LevelChoiceTest, LevelTypeByRule) {
  // Must live as long as cover levels are expected: without a cover scene they read Simple, and
  // the level 11 checks would fail.
  const TestSupport::CoverSceneStandIn coverScene;
  Overridden({{{"level", 14}, {"type", "boss"}, {"chunks", {"boss_1"}}}});
  struct Case {
    int level;
    LevelType type;
    const char* why;
  };
  // The tutorial has three entries, so level 4 is the first to take its type from the plan. Level
  // 16, for example, has position (16 - 1) % 10 = 5, which is Hard.
  const Case cases[] = {
      {1, T::Simple, "tutorial entry 1"},
      {2, T::Hostage, "tutorial entry 2"},
      {4, T::Simple, "stage position 3"},
      {13, T::Hostage, "stage position 2"},
      {14, T::Boss, "overridden, over the plan's Simple"},
      {16, T::Hard, "stage position 5"},
      {20, T::Boss, "stage position 9"},
      {11, T::CoverMode, "stage position 0"},
  };
  for (const Case& c : cases) EXPECT_EQ(Levels().GetLevelType(c.level, false), c.type) << c.level << ": " << c.why;
  EXPECT_EQ(Levels().GetVisualLevelType(11), T::Hostage) << "cover levels show as hostage levels";

  Set({{"cover_mode_generate_random_levels", 0}});
  EXPECT_EQ(Levels().GetLevelType(11, false), T::Simple) << "a stored cover entry reads Simple when switched off";

  // The stage is still ten levels long, so level 16 keeps position 5 while the plan now ends at
  // index 1. The lookup has to check the plan's size and not just the position.
  Var::SetStageStructure(Plan({T::Simple, T::Hard}));
  EXPECT_EQ(Levels().GetLevelType(16, false), T::Simple) << "a position beyond the stored plan";
}

TEST_F(LevelChoiceTest, SwitchesBeforeEveryOtherRule) {
  const TestSupport::CoverSceneStandIn coverScene;
  Overridden({{{"level", 14}, {"type", "hard"}, {"chunks", {"armored_1"}}}});
  // Turns off more than bosses: the levels below would otherwise be a tutorial hostage level, an
  // overridden hard level, the plan's boss and a cover level.
  Set({{"boss_levels_enabled", 0}});
  for (int level : {2, 14, 20, 11}) EXPECT_EQ(Levels().GetLevelType(level, false), T::Simple) << level;
  Set({{"boss_levels_enabled", 1}});
  // Index 0 already forces cover mode, so zero must not be treated as "not set". It wins over
  // tutorial entries (1 and 2), the override (14) and the plan (20).
  DataStorage::Data::Preferences().SetDebugCoverLevelIndex(0);
  for (int level : {1, 2, 14, 20}) EXPECT_EQ(Levels().GetLevelType(level, false), T::CoverMode) << level;
  DataStorage::Data::Preferences().SetDebugCoverLevelIndex(-1);
}

TEST_F(LevelChoiceTest, TutorialMaskSkipsEntries) {
  EXPECT_EQ(Levels().GetTutorialPatternsCount(), 3);
  // One character per tutorial entry: "101" keeps entries 1 and 3. The remaining entries close up,
  // so level 2 plays entry 3 and level 3 is already past the tutorial.
  Set({{"tutorial_levels_mask", "101"}});
  EXPECT_EQ(Levels().GetTutorialPatternsCount(), 2);
  EXPECT_EQ(Levels().GetLevelType(2, false), T::Simple) << "level 2 plays entry 3 once entry 2 is masked";
  EXPECT_EQ(Levels().GetTutorialLevel(3), nullptr);
  EXPECT_EQ(Levels().GetLevelType(3, false), T::Hostage) << "level 3 now comes from the plan (position 2)";
}

TEST_F(LevelChoiceTest, PatternsAndOneShotWorlds) {
  Var::SetCurrentWorld("default");
  // Brings the level state in line with the world just stored, so that both start from "default".
  DataStorage::Data::LevelState().UpdateWorld();
  // Three kinds of override: one with a world, one without, and one without on a level that also
  // has a tutorial entry. The difference matters once the game is in the cottages world.
  Overridden({{{"level", 14}, {"type", "boss"}, {"chunks", {"boss_1"}}, {"world", "cuba"}},
              {{"level", 15}, {"type", "hard"}, {"chunks", {"armored_2"}}},
              {{"level", 2}, {"type", "simple"}, {"chunks", {"entrance_3"}}}});
  SetCottageIndices({16});  // level 17

  EXPECT_EQ(PatternsKind(4), "random");
  EXPECT_EQ(PatternsKind(15), "Assets/Resources/ChunksData/armored_2.bytes") << "overridden, no world of its own";
  EXPECT_EQ(WorldId(), "default");

  // This lookup does the switching: it stores "cuba" as the current world and saves "default" to
  // return to. The checks that need the default world have to come before it.
  EXPECT_EQ(PatternsKind(14), "Assets/Resources/ChunksData/boss_1.bytes");
  EXPECT_EQ(Var::CurrentWorld(), "cuba");
  EXPECT_EQ(Var::PrevOverrideWorld(), "default");
  EXPECT_EQ(WorldId(), "cuba") << "the level is played in the overridden level's world";
  LevelConfigWrapper::ClearOverrideWorld();
  EXPECT_EQ(Var::CurrentWorld(), "default");
  EXPECT_EQ(Var::PrevOverrideWorld(), "");
  EXPECT_EQ(WorldId(), "default");

  EXPECT_EQ(PatternsKind(17), "random");
  EXPECT_EQ(WorldId(), "cottages") << "a cottage level of the random progression";
  // The second lookup runs with "cottages" already current. Saving the current world again would
  // overwrite "default", and the clear below could no longer lead back to it.
  EXPECT_EQ(PatternsKind(17), "random");
  EXPECT_EQ(Var::PrevOverrideWorld(), "default") << "asked again: the world to go back to is kept";
  EXPECT_EQ(PatternsKind(2), "Assets/Resources/ChunksData/tutorial_hostage.bytes")
      << "in the cottages world an overridden level without a world falls through to its tutorial entry";
  EXPECT_EQ(Levels().GetLevelType(2, false), T::Simple) << "but keeps the overridden type";
  EXPECT_EQ(PatternsKind(15), "random") << "and past the tutorials to the random configuration";
  LevelConfigWrapper::ClearOverrideWorld();
  EXPECT_EQ(WorldId(), "default");
  // The first clear has emptied the saved world. A second one must leave the current world alone
  // and not copy the empty name into it.
  LevelConfigWrapper::ClearOverrideWorld();
  EXPECT_EQ(Var::CurrentWorld(), "default") << "nothing saved, nothing restored";

  // Level 14 still has its override, so the next two checks give the top of the order: event play
  // first, then the debug level, then overrides.
  GlobalSettings::Switches.CustomLevel =
      TutorialPatternsConfig::CreateInstance({TextAssetLink{"Assets/Resources/ChunksData/debug.bytes"}}, T::Simple, "", "");
  EXPECT_EQ(PatternsKind(14), "Assets/Resources/ChunksData/debug.bytes") << "a debug level wins over overrides";
  Var::IsEventPlayActive = true;
  EXPECT_EQ(PatternsKind(14), "event");
}

TEST_F(LevelChoiceTest, LevelsConfigurationPath) {
  TestSupport::LogCapture log;
  Set({{"levels_config_path", "../../secrets"}});
  EXPECT_NE(Levels().GetLevelsConfig(), nullptr) << "a path leaving the folder gives the packed configuration";
  EXPECT_EQ(Levels().GetTutorialPatternsCount(), 3);
  // One message for two lookups: the refused path is not reported again by the tutorial count.
  EXPECT_EQ(log.Count("'../../secrets' is not a plain name"), 1);

  // Drops what the wrapper holds from the first path, so that the second path is really looked up.
  LevelConfigWrapper::ResetForTests();
  Set({{"levels_config_path", "NoSuchLevels"}});
  // Unlike a refused path, a missing configuration has no fallback. Callers get null, and the
  // lookups built on it must answer "none" and 0.
  EXPECT_EQ(Levels().GetLevelsConfig(), nullptr);
  EXPECT_EQ(PatternsKind(4), "none");
  EXPECT_EQ(Levels().GetTutorialPatternsCount(), 0);
  EXPECT_EQ(log.Count("Configs/Levels/NoSuchLevels is missing"), 1);
}

TEST_F(LevelChoiceTest, WithoutACoverSceneACoverLevelIsPlayedAsClassic) {
  Var::SetCurrentWorld("default");
  DataStorage::Data::LevelState().UpdateWorld();
  // Level 12 is Simple in the plan, so cover mode can come from the override alone. Without a
  // cover scene its chunks and its world are both ignored, not just its type.
  Overridden({{{"level", 12}, {"type", "cover_mode"}, {"chunks", {"cover_level_1"}}, {"world", "cover_mode_light"}}});
  EXPECT_EQ(Levels().GetLevelType(12, false), T::Simple) << "an overridden cover level";
  EXPECT_EQ(Levels().GetLevelType(11, false), T::Simple) << "a cover entry of the plan";
  EXPECT_EQ(PatternsKind(12), "random");
  EXPECT_EQ(WorldId(), "default") << "in the classic world";
  // Declared halfway on purpose: the same stored override takes effect as soon as a cover scene
  // exists, with nothing set again.
  const TestSupport::CoverSceneStandIn coverScene;
  EXPECT_EQ(Levels().GetLevelType(12, false), T::CoverMode);
  EXPECT_NE(PatternsKind(12), "random");
  EXPECT_EQ(WorldId(), "cover_mode_light");
  LevelConfigWrapper::ClearOverrideWorld();
}

TEST_F(LevelChoiceTest, SceneOfALevel) {
  TestSupport::LogCapture log;
  std::string loaded;
  // The callbacks are used up by one scene load, so this has to be called again before each load
  // that is to be observed.
  const auto noteLoad = [&] { engine->sceneLoadedOnce.push_back([&](const std::string& name) { loaded = name; }); };
  const std::vector<LevelType> plan = Var::StageStructure();
  Var::SetRegenerateStageStructureOnLevel(100);  // keep the plan of the fixture

  Platform::Registry::Instance().UnregisterScene(LevelSceneLoader::kGameplayScene);
  // Empties the list of sent reports, so that the size of 1 below counts this failed load alone.
  Analytics::CustomExceptionEvent::ForgetSent();
  LevelSceneLoader::LoadLevel(12, 0, nullptr);
  EXPECT_FALSE(SceneLoader::IsActive()) << "no fade towards a scene that does not exist";
  ASSERT_EQ(Analytics::CustomExceptionEvent::Sent().size(), 1u);
  EXPECT_EQ(Analytics::CustomExceptionEvent::Sent()[0].label, "LevelSceneLoader;Scene_not_exists");
  EXPECT_EQ(Analytics::CustomExceptionEvent::Sent()[0].detail, LevelSceneLoader::kGameplayScene);

  Platform::Registry::Instance().RegisterScene(LevelSceneLoader::kGameplayScene, [] {});
  noteLoad();
  LevelSceneLoader::LoadLevel(11, 0, nullptr);
  // Level 12 would now be due for a new plan. The plan and this threshold staying as they are
  // shows that the second load was dropped before it touched any state.
  Var::SetRegenerateStageStructureOnLevel(11);
  LevelSceneLoader::LoadLevel(12, 0, nullptr);
  EXPECT_EQ(Var::StageStructure(), plan) << "a load asked during a scene change changes nothing";
  EXPECT_EQ(Var::RegenerateStageStructureOnLevel(), 11);
  Var::SetRegenerateStageStructureOnLevel(100);
  Frames(3);
  EXPECT_EQ(loaded, LevelSceneLoader::kGameplayScene) << "level 11 is a cover level, played as classic";
  Frames(3);
  // A load asked while another is active is ignored, so going on here would make the check of
  // level 21 meaningless.
  ASSERT_FALSE(SceneLoader::IsActive());
  noteLoad();
  LevelSceneLoader::LoadLevel(21, 0, nullptr);
  Frames(3);
  EXPECT_EQ(loaded, LevelSceneLoader::kGameplayScene) << "and so is the next stage's";
  Frames(3);
  EXPECT_EQ(Analytics::CustomExceptionEvent::Sent().size(), 1u);
  EXPECT_EQ(log.Count("cover levels are played as classic levels"), 1) << "logged once";
}

struct BonusCase {
  int level;
  int storedIndex;
  const char* expected;  // "" for none
  const char* why;
};

TEST_F(LevelChoiceTest, BonusLevelOfAStage) {
  Set({{"bonus_levels", Table({{{"id", "fun"}}, {{"id", "rocket"}}, {{"id", "sniper"}}})},
       {"bonus_levels_rotation", "fun,rocket,ghost"}});
  Overridden({{{"level", 15}, {"type", "simple"}, {"chunks", {"a"}}, {"bonuslevel", "sniper"}},
              {{"level", 34}, {"type", "simple"}, {"chunks", {"a"}}}});
  Var::SetBonusLevelStage(3);
  // The bonus position is 3, counted from zero: levels 14, 24 and 34 all sit there. A stored index
  // of 4 in a rotation of three entries becomes 4 % 3 = 1, "rocket". "ghost" is in the rotation
  // but has no record.
  const BonusCase cases[] = {
      {14, 0, "fun", "the stage's bonus position, first entry"},
      {24, 1, "rocket", "the same position in a later stage"},
      {14, 2, "", "an id with no record"},
      {14, 4, "rocket", "an index beyond a shortened rotation is reduced first"},
      {13, 0, "", "not the bonus position"},
      {15, 0, "sniper", "an overridden level's own record"},
      {34, 0, "", "an overridden level without one, even at the bonus position"},
      {1, 0, "", "a tutorial level without one"},
  };
  for (const BonusCase& c : cases) {
    Var::SetBonusLevelRotationIndex(c.storedIndex);
    auto bonus = Configs::BonusLevelsConfigWrapper::GetBonusLevel(c.level);
    EXPECT_EQ(bonus ? bonus->id : "", c.expected) << c.level << ": " << c.why;
  }
  Var::SetBonusLevelRotationIndex(4);
  (void)Configs::BonusLevelsConfigWrapper::GetBonusLevel(14);
  EXPECT_EQ(Var::BonusLevelRotationIndex(), 1) << "the reduced index is stored";

  Set({{"bonus_levels_rotation", ""}});
  EXPECT_EQ(Configs::BonusLevelsConfigWrapper::GetBonusLevel(14), nullptr) << "an empty rotation gives no bonus";
  // Level 15 has its own bonus record, so a null here shows that the switch is checked before the
  // override.
  Set({{"bonus_levels_rotation", "fun"}, {"bonus_levels_enabled", 0}});
  EXPECT_EQ(Configs::BonusLevelsConfigWrapper::GetBonusLevel(15), nullptr) << "switched off: none, even overridden";
}

TEST_F(LevelChoiceTest, BonusRotationAndSettings) {
  Set({{"bonus_levels_rotation", "fun,rocket,ghost"}});
  // Each move is the id played, the index before and the index after. The new index is one past
  // the entry found, whatever the old one was: "rocket" is entry 1 and gives 2, "ghost" is entry 2
  // and wraps to 3 % 3 = 0. An id not found leaves the index alone.
  const std::tuple<const char*, int, int> moves[] = {
      {"fun", 0, 1}, {"rocket", 0, 2}, {"ghost", 1, 0}, {"nope", 2, 2}, {"", 1, 1}};
  for (auto [id, before, after] : moves) {
    Var::SetBonusLevelRotationIndex(before);
    Configs::BonusLevelsConfigWrapper::UpdateBonusLevelRotationIndex(id);
    EXPECT_EQ(Var::BonusLevelRotationIndex(), after) << id;
  }

  Var::SetCurrentWorld("cottages");
  Var::SetPrevBonusWorld("cuba");
  Var::SetCurrentBonusLevel("fun");
  GlobalSettings::Switches.BonusLevelTerroristSkin = "clown";
  GlobalSettings::Switches.NonLetalExplosions = true;
  // Restores the world from its own saved value, separate from the one overrides use, and updates
  // the level state too: WorldId changes without a call to UpdateWorld here.
  Configs::BonusLevelsConfigWrapper::ClearBonusSettings();
  EXPECT_EQ(Var::CurrentWorld(), "cuba");
  EXPECT_EQ(Var::PrevBonusWorld(), "");
  EXPECT_EQ(WorldId(), "cuba");
  EXPECT_EQ(Var::CurrentBonusLevel(), "");
  EXPECT_EQ(GlobalSettings::Switches.BonusLevelTerroristSkin, "");
  EXPECT_FALSE(GlobalSettings::Switches.NonLetalExplosions);
}

TEST_F(LevelChoiceTest, LevelStateWorldFollowsTheLevelType) {
  const TestSupport::CoverSceneStandIn coverScene;
  Var::SetCurrentWorld("cuba");
  auto& state = DataStorage::Data::LevelState();
  state.LevelNumber = 11;  // cover position of the plan
  state.UpdateWorld();
  EXPECT_EQ(state.Mode, GameMode::Cover);
  // rfind with position 0 tests for a prefix, so any of the cover worlds is accepted.
  EXPECT_EQ(WorldId().rfind("cover_mode", 0), 0u) << WorldId();
  // Reads the world while the event is being handled, which fails if UpdateWorld sends the event
  // before it has stored the new world.
  struct Listener : HandlerOwner {
    std::string seen;
    void On(const Events::WorldUpdatedEvent&) { seen = WorldId(); }
  } listener;
  GlobalEventDispatcher::Instance().AddListener(listener, &Listener::On);
  // Position 1 of the plan is Simple, so the state returns to the stored "cuba". The cover level
  // changed the state's world but not the stored one.
  state.LevelNumber = 12;
  state.UpdateWorld();
  EXPECT_EQ(WorldId(), "cuba");
  EXPECT_EQ(listener.seen, "cuba") << "listeners of the event read the new world";
  GlobalEventDispatcher::Instance().RemoveListener(listener, &Listener::On);
  EXPECT_EQ(state.Mode, GameMode::AroundTower);
  Var::SetCurrentWorld("cottages");
  state.UpdateWorld();
  EXPECT_EQ(state.Mode, GameMode::Cottages) << "the mode is the world's";
}

}  // namespace
