// The cover levels' tutorials played as the game plays them: the game's
// start-up and loading scene start the cover scene on a cover level, the
// hostage runs into each tutorial zone, and the player answers with real taps
// on the screen. Each tutorial freezes the game, points its message at its
// target, lets only a tap on the target through, thaws, and saves its bit
// only when the level is won.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/data/Var.h"
#include "core/events/CoverLevelEvents.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/KillableEvents.h"
#include "core/scene/Data.h"
#include "core/types/UIScreens.h"
#include "cover/camera/CoverModeCameraZoom.h"
#include "cover/level/CoverPatternController.h"
#include "cover/obstacles/Obstacles.h"
#include "cover/runners/AgentRunnerController.h"
#include "cover/runners/EnemyRunnerController.h"
#include "cover/tutorials/BaseCoverModeShootTutorialLogic.h"
#include "cover/tutorials/CoverModeTutorial.h"
#include "cover/tutorials/CoverTutorialLogics.h"
#include "flow/cover/CoverModeController.h"
#include "flow/cover/CoverModeGameController.h"
#include "integration/CoverGameFixture.h"
#include "integration/StandInPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Render.h"
#include "platform/ui/Canvas.h"
#include "shooting/explosions/Explosive.h"
#include "support/InstalledGame.h"
#include "ui/framework/ScreenManager.h"
#include "ui/framework/TutorialMessage.h"
#include "ui/results/LoseScreen.h"

namespace {

using CoverMode::TutorialType;
using Platform::Vector3;

class CoverTutorialsRun : public ::testing::Test, protected RoadTests::CoverGameFixture {
 protected:
  CoverTutorialsRun() : CoverGameFixture("vantage-cover-tutorials") {}

  CoverMode::CoverModeTutorial* Zone(TutorialType type) const {
    std::vector<CoverMode::CoverModeTutorial*> zones;
    engine->FindObjectsOfType(zones);
    for (auto* z : zones)
      if (z->Type() == type) return z;
    return nullptr;
  }
  // A runner reaches the hostage; the lose screen, once shown within 4 s.
  UI::LoseScreen* LoseToARunner() {
    Game::GlobalEventDispatcher::Instance().Dispatch(Game::EnemyReachedAgentEvent(nullptr));
    for (int i = 0; i < 60 * 4; ++i) {
      Step();
      UI::ScreenManager* screens = UI::ScreenManager::Instance();
      if (auto* lose = screens ? dynamic_cast<UI::LoseScreen*>(screens->TryGetScreen(Game::UIScreens::GameOverScreen))
                               : nullptr)
        return lose;
    }
    return nullptr;
  }
  // Every enemy runner taken off the street. Not downed: a downed runner
  // still reaches the hostage and ends the round.
  void ClearEnemies() {
    std::vector<Game::EnemyRunnerController*> runners;
    engine->FindObjectsOfType(runners);
    for (auto* r : runners) Platform::Destroy(&r->GetGameObject());
  }
  // Plays on, clearing the enemies unless told to keep them, until `zone`
  // has frozen the game; false when the round ends or `seconds` of play pass
  // first.
  bool PlayInto(CoverMode::CoverModeTutorial& zone, double seconds, bool clearEnemies = true) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (zone.Frozen()) return true;
      if (!Round() || !Round()->IsStarted()) return false;
      if (clearEnemies) ClearEnemies();
      Step();
    }
    return zone.Frozen();
  }
  static UI::TutorialMessage* Message() {
    UI::ScreenManager* screens = UI::ScreenManager::Instance();
    auto* screen =
        screens ? dynamic_cast<UI::TutorialMessage*>(screens->TryGetScreen(Game::UIScreens::TutorialMessage)) : nullptr;
    return screen && screen->GetGameObject().ActiveInHierarchy() ? screen : nullptr;
  }
  // Where the bubble should stand for a world point.
  static Platform::Vector2 AnchorFor(const Vector3& world) {
    const Platform::Camera* camera = Platform::Camera::Main();
    const Platform::Canvas* canvas = Game::DataStorage::Data::SceneLinks().Canvas();
    const Vector3 v = camera->WorldToViewportPoint(world);
    return UI::TutorialMessage::AnchoredFromViewport({v.x, v.y}, canvas->Size());
  }
  // A finger taps the screen where `world` shows: down, two frames, up.
  void TapAt(const Vector3& world) {
    const Vector3 p = Platform::Camera::Main()->WorldToScreenPoint(world);
    Platform::Input& input = engine->GetInput();
    input.PushPointer({0, Platform::PointerEventType::Down, {p.x, p.y}});
    Step(2);
    input.PushPointer({0, Platform::PointerEventType::Up, {p.x, p.y}});
    Step(2);
  }
  static bool Saved(TutorialType type) { return Game::Var::IsTutorialComplete(type); }
  // Lets the closing animation run; the game thaws at its end.
  bool ThawsWithin(CoverMode::CoverModeTutorial& zone, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && zone.Frozen(); ++i) Step();
    return !zone.Frozen() && Platform::Time::TimeScale() > 0;
  }
  static void Win() {
    Game::CoverPatternController* level = Level();
    Game::GlobalEventDispatcher::Instance().Dispatch(
        Game::AgentReachedFinish(level ? &level->GetGameObject() : nullptr));
  }
  // One tutorial met and answered: frozen, zoomed in, the message over the
  // target, a tap elsewhere swallowed, a tap on the target let through and
  // the game thawed. `elsewhere` is a world point away from the target.
  void AnswerTutorial(CoverMode::CoverModeTutorial& zone, const Vector3& elsewhere) {
    auto* logic = dynamic_cast<CoverMode::BaseCoverModeShootTutorialLogic*>(zone.Logic());
    ASSERT_NE(logic, nullptr);
    ASSERT_TRUE(logic->Showing());
    const Game::CoverModeCameraZoom* zoom = engine->FindObjectOfType<Game::CoverModeCameraZoom>();
    ASSERT_NE(zoom, nullptr);
    const float initialFoV = zoom->InitialFoV();
    Step(70);
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 0);
    EXPECT_NEAR(Platform::Camera::Main()->fieldOfView, 0.85f * initialFoV, 0.01f) << "zoomed in on real time";
    const Vector3 target = logic->GetTutorialTargetPoint();
    UI::TutorialMessage* message = Message();
    ASSERT_NE(message, nullptr);
    const Platform::Vector2 anchor = message->tutorialPositionAnchor.GetAlive()->anchoredPosition;
    EXPECT_NEAR(glm::distance(anchor, AnchorFor(target)), 0, 1) << "the bubble stands over the target";

    TapAt(elsewhere);
    Step(30);
    EXPECT_TRUE(zone.Frozen()) << "a tap away from the target changes nothing";
    EXPECT_TRUE(logic->Showing());

    TapAt(target);
    EXPECT_TRUE(ThawsWithin(zone, 2)) << "the tap on the target closes the message";
    EXPECT_TRUE(zone.IsTutorialComplete());
  }
};

// cover_level_1: the kill and glass tutorials, one after the other, each
// answered by a tap; neither saved until the win, both saved by it.
TEST_F(CoverTutorialsRun, LevelOneTeachesTheKillAndTheGlassAndSavesThemAtTheWin) {
  ASSERT_TRUE(StartCoverLevel(0));
  const struct {
    TutorialType type;
    const char* name;
  } steps[] = {{TutorialType::CoverModeKillEnemy, "kill"}, {TutorialType::CoverModeBrokeGlass, "glass"}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    CoverMode::CoverModeTutorial* zone = Zone(s.type);
    ASSERT_NE(zone, nullptr);
    // The kill tutorial needs its runners: none are cleared before it.
    ASSERT_TRUE(PlayInto(*zone, 40, s.type != TutorialType::CoverModeKillEnemy))
        << "round on " << (Round() && Round()->IsStarted()) << ", hostage at z "
        << (Level() && Level()->Agent() ? Level()->Agent()->GetTransform().Position().z : -1);
    const Vector3 agent = Level()->Agent()->GetTransform().Position();
    AnswerTutorial(*zone, agent + Vector3{-3, 4, 6});
    if (HasFatalFailure()) return;
    EXPECT_FALSE(Saved(s.type)) << "saved only at the win";
  }
  Win();
  for (const auto& s : steps) EXPECT_TRUE(Saved(s.type)) << s.name;
}

// A lost level drops the kill tutorial's waiting completion: the next
// attempt shows it again; once a level is won it never shows again.
TEST_F(CoverTutorialsRun, TheKillTutorialShowsAgainAfterALossAndNeverAfterAWin) {
  ASSERT_TRUE(StartCoverLevel(0));
  CoverMode::CoverModeTutorial* zone = Zone(TutorialType::CoverModeKillEnemy);
  ASSERT_NE(zone, nullptr);
  ASSERT_TRUE(PlayInto(*zone, 40, false));
  AnswerTutorial(*zone, Level()->Agent()->GetTransform().Position() + Vector3{-3, 4, 6});
  if (HasFatalFailure()) return;
  UI::LoseScreen* lose = LoseToARunner();
  ASSERT_NE(lose, nullptr);
  lose->RestartButtonClicked.Invoke();
  ASSERT_TRUE(RoundRuns());
  EXPECT_FALSE(Saved(TutorialType::CoverModeKillEnemy)) << "a lost level saves nothing";

  // The restarted attempt meets it again; its runners taken away while it
  // shows close the message, and the game thaws.
  zone = Zone(TutorialType::CoverModeKillEnemy);
  ASSERT_NE(zone, nullptr);
  ASSERT_TRUE(PlayInto(*zone, 40, false)) << "shown again";
  EXPECT_NE(Message(), nullptr);
  ClearEnemies();
  EXPECT_TRUE(ThawsWithin(*zone, 2));
  EXPECT_FALSE(Saved(TutorialType::CoverModeKillEnemy));
  Win();
  EXPECT_TRUE(Saved(TutorialType::CoverModeKillEnemy));

  // A new attempt: the hostage runs through the zone and nothing freezes.
  ASSERT_TRUE(StartCoverLevel(0));
  zone = Zone(TutorialType::CoverModeKillEnemy);
  ASSERT_NE(zone, nullptr);
  EXPECT_FALSE(PlayInto(*zone, 15, false));
  EXPECT_FALSE(zone->TutorialStarted());
  // Enemies are kept, so the round may end inside the zone; the hostage must
  // have met it.
  EXPECT_GT(Level()->Agent()->GetTransform().Position().z, zone->GetTransform().Position().z)
      << "the hostage ran into the zone";
}

// What the let-through shot did to the tutorial's target, watched from
// before the tap.
using Effect = std::function<bool()>;
Effect BarrelBlown(const CoverMode::BaseCoverModeShootTutorialLogic& logic) {
  const auto* explosive = dynamic_cast<const CoverMode::CoverModeExplosiveTutorial*>(&logic);
  Platform::Handle<Game::Explosive> barrel(explosive ? explosive->TargetExplosive() : nullptr);
  return [barrel] {
    const Game::Explosive* e = barrel.GetAlive();
    return e && e->IsDestroyed();
  };
}
Effect ObstaclePassed(const CoverMode::BaseCoverModeShootTutorialLogic& logic) {
  const Platform::Transform* target = logic.GetTutorialTarget();
  Platform::Handle<Game::ObstacleLogicBase> obstacle(
      target ? target->GetGameObject().GetComponent<Game::ObstacleLogicBase>() : nullptr);
  return [obstacle] {
    const Game::ObstacleLogicBase* o = obstacle.GetAlive();
    return o && o->IsFinished();
  };
}

struct Placed {
  int index;  // in the cover level list
  const char* level;
  TutorialType type;
  const char* name;
  const char* text;  // the message shown
  const char* target;
  float targetZ;
  Effect (*watch)(const CoverMode::BaseCoverModeShootTutorialLogic&);
};

void PrintTo(const Placed& p, std::ostream* os) {
  *os << p.level << "'s " << p.name << " tutorial";
}

const Placed kPlaced[] = {
    {0, "cover_level_1", TutorialType::CoverModeExplosion, "explosion", "A shot barrel blows up everyone near it",
     "CoverBarrel", 45, BarrelBlown},
    {1, "cover_level_2", TutorialType::CoverModeObstacle, "obstacle", "Shoot the button to stop them", "CoverBridge",
     45, ObstaclePassed},
    {1, "cover_level_2", TutorialType::CoverModeCrushing, "crushing", "Drop it on the enemies", "CoverBarrel", 88,
     BarrelBlown},
};

// One placed tutorial of an authored level, met by a player who has met the
// level's other tutorials before. A stand-in player takes the runners and
// presses the buttons the hostage waits at, and does nothing while the game
// is frozen; the tutorial itself is answered with real taps.
class PlacedTutorialRun : public CoverTutorialsRun, public ::testing::WithParamInterface<Placed> {
 protected:
  void SetUp() override {
    for (auto type :
         {TutorialType::CoverModeKillEnemy, TutorialType::CoverModeExplosion, TutorialType::CoverModeBrokeGlass,
          TutorialType::CoverModeCrushing, TutorialType::CoverModeObstacle})
      if (type != GetParam().type) Game::Var::CompleteTutorial(type);
  }
  // Frames of play, the stand-in looking round every tenth of a second,
  // until `done` holds, the round ends or `seconds` pass; whether `done`
  // held. `each` runs before every frame.
  template <class Done, class Each>
  bool PlayOn(double seconds, Done done, Each each) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      if (!Playing()) return false;
      each();
      if (i % 6 == 0 && Platform::Time::TimeScale() > 0) {
        RoadTests::ShootTheRunners(*engine);
        RoadTests::PressHeldObstacles(*engine);
      }
      Step();
    }
    return done();
  }
  // Into the zone and through its tutorial: it freezes the game when the
  // hostage reaches it, reads its text, points at its target, lets only the
  // tap on the target through, and the let-through shot does its work.
  void MeetAndAnswer(CoverMode::CoverModeTutorial& zone) {
    const Placed& p = GetParam();
    int shows = 0;
    bool was = false;
    const auto count = [&] {
      if (zone.Frozen() && !was) ++shows;
      was = zone.Frozen();
    };
    const auto frozen = [&] { return zone.Frozen(); };
    ASSERT_TRUE(PlayOn(60, frozen, count)) << "the hostage never froze the game in the zone";
    count();
    EXPECT_NEAR(Level()->Agent()->GetTransform().Position().z, zone.GetTransform().Position().z, 2.5f);
    auto* logic = dynamic_cast<CoverMode::BaseCoverModeShootTutorialLogic*>(zone.Logic());
    ASSERT_NE(logic, nullptr);
    const Platform::Transform* target = logic->GetTutorialTarget();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->GetGameObject().Name(), p.target);
    EXPECT_FLOAT_EQ(target->Position().z, p.targetZ);
    UI::TutorialMessage* message = Message();
    ASSERT_NE(message, nullptr);
    ASSERT_NE(message->tutorialText.GetAlive(), nullptr);
    EXPECT_EQ(message->tutorialText.GetAlive()->GetText(), p.text);
    const Effect effect = p.watch(*logic);
    EXPECT_FALSE(effect()) << "untouched until the tap";

    const Vector3 at = logic->GetTutorialTargetPoint();
    AnswerTutorial(zone, {-at.x, at.y + 2, at.z});
    if (HasFatalFailure()) return;
    EXPECT_TRUE(PlayOn(2, effect, count)) << "the let-through shot reaches the " << p.target;
    EXPECT_FALSE(Saved(p.type)) << "not saved at the tutorial's end";
    EXPECT_EQ(shows, 1);
  }
};

TEST_P(PlacedTutorialRun, ShowsOnceAnAttemptAndSavesItsBitOnlyAtTheWin) {
  const Placed& p = GetParam();
  ASSERT_TRUE(StartCoverLevel(p.index));
  CoverMode::CoverModeTutorial* zone = Zone(p.type);
  ASSERT_NE(zone, nullptr);
  MeetAndAnswer(*zone);
  if (HasFatalFailure()) return;

  // Lost: nothing saved, and the restarted attempt (from the checkpoint
  // before the zone) meets it again.
  UI::LoseScreen* lose = LoseToARunner();
  ASSERT_NE(lose, nullptr);
  EXPECT_FALSE(Saved(p.type)) << "a lost level saves nothing";
  lose->RestartButtonClicked.Invoke();
  ASSERT_TRUE(RoundRuns());
  zone = Zone(p.type);
  ASSERT_NE(zone, nullptr);
  MeetAndAnswer(*zone);
  if (HasFatalFailure()) return;

  // On to the finish: the zone does not freeze again, and the bit stays
  // unsaved for as long as the round runs.
  int frozenFrames = 0;
  bool savedEarly = false;
  const auto watch = [&] {
    if (zone->Frozen()) ++frozenFrames;
    savedEarly = savedEarly || Saved(p.type);
  };
  const auto never = [] { return false; };
  PlayOn(150, never, watch);
  EXPECT_EQ(frozenFrames, 0) << "shown once";
  EXPECT_FALSE(savedEarly) << "saved before the win";
  const Game::AgentRunnerController* hostage = Level()->Agent();
  ASSERT_NE(hostage, nullptr);
  ASSERT_NE(Level()->Finish(), nullptr);
  EXPECT_FALSE(Playing());
  ASSERT_NEAR(hostage->GetTransform().Position().z, Level()->Finish()->Position().z, 2)
      << "the hostage reaches the finish";
  EXPECT_TRUE(Saved(p.type)) << "saved at the win";
}

INSTANTIATE_TEST_SUITE_P(AuthoredLevels, PlacedTutorialRun, ::testing::ValuesIn(kPlaced),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
