// The hostage's shields in a running cover round: the player's own shot at
// the hostage raises the bulletproof plate and glances off, an enemy closing
// in draws the wave and the stun, and a debug build's buttons on the scene.
#include <gtest/gtest.h>

#include <vector>

#include "CoverRoundFixture.h"
#include "core/pool/PoolItemTime.h"
#include "core/scene/Data.h"
#include "core/settings/DebugGate.h"
#include "cover/runners/AgentRunnerController.h"
#include "cover/runners/EnemyRunnerController.h"
#include "cover/shooting/CoverModeShieldBulletproofActivaor.h"
#include "cover/shooting/ShieldController.h"
#include "cover/shooting/StunController.h"
#include "flow/debug/CoverModeDebugFunctionality.h"
#include "flow/level/LevelSceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/Render.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shooting/killables/Hostage.h"
#include "shooting/player/Player.h"

using namespace Game;

namespace {

using FlowTest::CoverRoundTest;

// Cover rounds with the boosters and tutorials set up beforehand. The helpers look the hostage,
// its components and the raised plate up afresh at each call and return null when there is none,
// so they can be polled inside Until.
class CoverShieldsTest : public CoverRoundTest {
 protected:
  // A player past every tutorial: no lesson holds the round.
  static void TutorialsDone() {
    // Counts on the tutorial types running from 0 without gaps and on CoverModeObstacle being the
    // last. A type added after it would stay uncompleted here, and its lesson could hold the
    // round.
    for (int t = 0; t <= static_cast<int>(CoverMode::TutorialType::CoverModeObstacle); ++t)
      Var::CompleteTutorial(static_cast<CoverMode::TutorialType>(t));
  }
  // Null while no level stands, so call it after StartCoverRound where the result is used
  // unchecked.
  static AgentRunnerController* MainHostage() {
    CoverPatternController* level = Level();
    return level ? level->Agent() : nullptr;
  }
  template <class T>
  static T* OnMainHostage() {
    // Passing true asks for components on inactive objects too, so a shield or hostage part that
    // is switched off is still found. T may be a base class, in which case a derived component
    // matches as well.
    AgentRunnerController* agent = MainHostage();
    return agent ? agent->GetGameObject().GetComponentInChildren<T>(true) : nullptr;
  }
  // The first pooled plate out in the scene.
  Platform::GameObject* RaisedPlate() const {
    // A plate counts as out while it is active in the hierarchy, so one that has gone back to the
    // pool gives null; the shot test waits for that at its end. The name is matched by its start
    // and may carry a suffix.
    std::vector<PoolItemTime*> timed;
    engine->FindObjectsOfType(timed);
    for (PoolItemTime* t : timed)
      if (Platform::GameObject* go = t->GetGameObject(); go->ActiveInHierarchy() && go->Name().starts_with("ShieldDecor"))
        return go;
    return nullptr;
  }
};

TEST_F(CoverShieldsTest, APlayersShotAtTheHostageRaisesThePlateOnABoosterAndGlancesOff) {
  // Set before the round starts, because the start animation settles whether the hostage keeps its
  // shields. Two boosters rather than one, so that using one leaves 1 and differs from losing them
  // all.
  Var::SetShieldBoosterCount(2);
  TutorialsDone();
  ASSERT_TRUE(StartCoverRound(12));
  auto* shield = OnMainHostage<CoverModeShieldBulletproofActivaor>();
  ASSERT_NE(shield, nullptr) << "the main hostage carries the bulletproof shield while boosters are owned";
  Hostage* hostage = OnMainHostage<Hostage>();
  ASSERT_NE(hostage, nullptr);
  // A tap made during the flight in would be queued and fired later at its old screen point, by
  // which time the hostage may have moved off it. Waiting first lets the point below be taken from
  // where the hostage is now.
  ASSERT_TRUE(Until([&] { return CoverRound()->CanShoot(); }, 4));
  Platform::Camera* camera = DataStorage::Data::SceneLinks().MainCamera();
  ASSERT_NE(camera, nullptr);

  // A tap on the hostage itself, as a careless player's.
  CoverRound()->OnShootClick(camera->WorldToScreenPoint(hostage->Center()));
  ASSERT_TRUE(Until([&] { return shield->IsActive(); }, 2)) << "the shot heading for the hostage raises the shield";
  EXPECT_EQ(Var::ShieldBoosterCount(), 1) << "one booster used";
  Platform::GameObject* plate = RaisedPlate();
  ASSERT_NE(plate, nullptr) << "the plate is out";
  EXPECT_NE(plate->GetComponent<ShieldController>(), nullptr);
  EXPECT_EQ(shield->ShieldTransform(), plate->GetTransform().GetChild(0)) << "the shield turns the plate itself";
  // Raised from the hostage's middle toward the player, it drops to the floor
  // the hostage runs on (its feet ride a little above).
  const float raisedAt = plate->GetTransform().Position().y;
  // Two frames give the plate time to drop. The height is then compared with the hostage's feet
  // within 0.15, which allows for the feet riding a little above the floor.
  Frames(2);
  const float feet = MainHostage()->GetTransform().Position().y;
  EXPECT_NEAR(plate->GetTransform().Position().y, feet, 0.15f) << "raised at " << raisedAt;
  // With the two frames above this makes 30, about half a second at 60 frames a second, for the
  // bullet to arrive. A hit that counted would show as a dead hostage or a lost round.
  Frames(28);
  EXPECT_TRUE(hostage->IsAlive()) << "the bullet glanced off";
  EXPECT_FALSE(CoverRound()->IsGameOver());
  const Player* player = DataStorage::Data::SceneLinks().PlayerRef.GetAlive();
  ASSERT_NE(player, nullptr);
  const Platform::Vector3 toPlayer = player->GetTransform().Position() - hostage->Center();
  // Both vectors have unit length, so the product is the cosine of the angle between them: above
  // 0.95 means within about 18 degrees of the player.
  EXPECT_GT(glm::dot(shield->ShieldTransform()->Forward(), glm::normalize(toPlayer)), 0.95f)
      << "the plate faces the player";
  // Back in the pool after its life, while the shield recharges.
  ASSERT_TRUE(Until([&] { return RaisedPlate() == nullptr; }, 3));
}

TEST_F(CoverShieldsTest, WithoutABoosterTheHostageGoesUnshielded) {
  Var::SetShieldBoosterCount(0);
  ASSERT_TRUE(StartCoverRound(12));
  // The bulletproof shield derives from this class, so one lookup by the base type covers both
  // shields.
  EXPECT_EQ(OnMainHostage<CoverModeShieldActivaor>(), nullptr) << "both shields went at the start animation";
}

TEST_F(CoverShieldsTest, AnEnemyClosingInDrawsTheWaveAndIsStunnedAfterIt) {
  Var::SetShieldBoosterCount(3);
  TutorialsDone();
  ASSERT_TRUE(StartCoverRound(12));
  std::vector<CoverModeShieldActivaor*> shields;
  MainHostage()->GetGameObject().GetComponentsInChildren(shields, true);
  CoverModeShieldActivaor* wave = nullptr;
  // The search by base type also returns the bulletproof shield. The cast filters that one out and
  // leaves the shield that draws the wave.
  for (auto* s : shields)
    if (!dynamic_cast<CoverModeShieldBulletproofActivaor*>(s)) wave = s;
  ASSERT_NE(wave, nullptr);
  // Nobody shoots: the crowd comes for the hostage.
  ASSERT_TRUE(Until([&] { return wave->IsActive(); }, 40)) << "no enemy came close enough";
  // Enemies and stun components are gathered once the wave is active but before the wait for the
  // stun, so a component added by the stun would raise the second count.
  std::vector<EnemyRunnerController*> enemies;
  engine->FindObjectsOfType(enemies);
  std::vector<StunController*> before;
  engine->FindObjectsOfType(before, true);
  // Latched across frames: one stunned runner is enough, and it still counts if its stun ends
  // before the others are looked at.
  bool stunned = false;
  ASSERT_TRUE(Until(
      [&] {
        for (EnemyRunnerController* e : enemies)
          if (auto* stun = e->GetGameObject().GetComponent<StunController>(); stun && stun->Stunned()) stunned = true;
        return stunned;
      },
      2))
      << "the enemies round the hostage are stunned once the sphere has grown";
  std::vector<StunController*> after;
  engine->FindObjectsOfType(after, true);
  EXPECT_EQ(after.size(), before.size()) << "each runner came with its own; the stun adds none";
}

TEST_F(CoverShieldsTest, ADebugBuildsCoverSceneCarriesTheDebugButtons) {
  // Skipped rather than failed, since such a build has nothing to look up.
  if (!DebugGate::MenuBuilt()) GTEST_SKIP() << "a build without the debug menu has no debug buttons";
  ASSERT_TRUE(StartCoverRound(12));
  auto* debug = engine->FindObjectOfType<CoverModeDebugFunctionality>();
  ASSERT_NE(debug, nullptr);
  Platform::Transform* restart = debug->GetTransform().Find("RestartLevel");
  ASSERT_NE(restart, nullptr);
  std::string loaded;
  // Registered before the click so that the load cannot be missed. The name starts empty, which
  // makes the first scene loaded end the wait, and it is captured by reference, so it has to stay
  // in scope until then.
  engine->sceneLoadedOnce.push_back([&](const std::string& name) { loaded = name; });
  restart->GetGameObject().GetComponent<Platform::Button>()->onClick.Invoke();
  ASSERT_TRUE(Until([&] { return !loaded.empty(); }, 3));
  EXPECT_EQ(loaded, LevelSceneLoader::kCoverScene) << "the cover level again";
}

}  // namespace
