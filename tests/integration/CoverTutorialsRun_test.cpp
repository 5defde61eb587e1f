// The cover levels' tutorials played as the game plays them: the game's
// start-up and loading scene start the cover scene on a cover level, the
// hostage runs into each tutorial zone, and the player answers with real taps
// on the screen. Each tutorial freezes the game, points its message at its
// target, lets only a tap on the target through, thaws, and saves its bit
// only when the level is won.
#include <gtest/gtest.h>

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
#include "cover/runners/AgentRunnerController.h"
#include "cover/runners/EnemyRunnerController.h"
#include "cover/tutorials/BaseCoverModeShootTutorialLogic.h"
#include "cover/tutorials/CoverModeTutorial.h"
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
#include "platform/render/Render.h"
#include "platform/ui/Canvas.h"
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

  // From the loading scene to a running round of the cover level at `index`
  // of the cover level list (the debug choice; level 12 plays the first
  // cover level anyway).
  bool StartCoverLevel(int index) {
    Platform::PreferencesStore::Current().SetInt("DebugCoverLevelIndex", index);
    Game::Var::SetCurrentLevel(12);
    if (!engine->LoadScene("Loading")) return false;
    return RoundRuns();
  }
  bool RoundRuns() {
    for (int i = 0; i < 60 * 15; ++i) {
      RoadTests::StartFromTheMenu();
      if (Round() && Round()->IsStarted() && Level()) return true;
      Step();
    }
    return false;
  }
  CoverMode::CoverModeTutorial* Zone(TutorialType type) const {
    std::vector<CoverMode::CoverModeTutorial*> zones;
    engine->FindObjectsOfType(zones);
    for (auto* z : zones)
      if (z->Type() == type) return z;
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
  Game::GlobalEventDispatcher::Instance().Dispatch(Game::EnemyReachedAgentEvent(nullptr));
  UI::LoseScreen* lose = nullptr;
  for (int i = 0; i < 60 * 4 && !lose; ++i) {
    Step();
    UI::ScreenManager* screens = UI::ScreenManager::Instance();
    lose = screens ? dynamic_cast<UI::LoseScreen*>(screens->TryGetScreen(Game::UIScreens::GameOverScreen)) : nullptr;
  }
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

}  // namespace
