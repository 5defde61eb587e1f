// What the player meets in the game's own level scene, headless: the
// customization screens and a chest re-arm and re-dress the scene's player,
// hints and streak banners show over the level, the hostage tutorial shows
// its banner, and a death plays the camera's death move.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "LevelRunFixture.h"
#include "core/data/Var.h"
#include "core/scene/Data.h"
#include "core/settings/GlobalSettings.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Physics.h"
#include "core/utils/Layers.h"
#include "platform/render/Render.h"
#include "shooting/enemies/Enemy.h"
#include "shooting/hints/GameHint.h"
#include "shooting/hints/GameHintCollector.h"
#include "shooting/killables/Hostage.h"
#include "shooting/player/Player.h"
#include "shooting/weapons/WeaponHolder.h"
#include "skins/SkinContainer.h"
#include "skins/adapters/SkinInfoCustomizeAdapters.h"
#include "skins/links/CharacterSkinLink.h"
#include "skins/renderers/PlayerSkinMeshRenderer.h"
#include "skins/roles/BaseSkinBody.h"
#include "support/LogLines.h"
#include "ui/customize/CustomizeGridElement.h"
#include "ui/customize/CustomizeScreens.h"
#include "ui/results/ChestRewardLogic.h"

using namespace Game;
using FlowTest::LevelRunTest;
using HintType = GameHint::HintType;

namespace {

// Catalogue ids. The tests pick a cell on screen by its name and then compare what the player
// carries or wears with these ids.
constexpr int32_t kAutomate1 = 15;
constexpr int32_t kSoldierHead = 4;
constexpr int32_t kAgentHead = 7;

// The helpers follow the links from the scene to what is visible on the player and give null as
// soon as a link is missing, so a test can check the end of the chain alone. They need an open
// level, whose scene fills SceneLinks.
class ScenePresentationTest : public LevelRunTest {
 protected:
  static Player* ScenePlayer() { return DataStorage::Data::SceneLinks().PlayerRef.GetAlive(); }
  static Skins::PlayerSkinMeshRenderer* Outfit() {
    Player* player = ScenePlayer();
    Skins::SkinContainer* skin = player ? player->SkinContainer() : nullptr;
    return skin ? dynamic_cast<Skins::PlayerSkinMeshRenderer*>(skin->MeshRenderer()) : nullptr;
  }
  // The material the player's head part wears.
  static std::shared_ptr<const Platform::Material> HeadMaterial() {
    Skins::PlayerSkinMeshRenderer* outfit = Outfit();
    Platform::GameObject* head = outfit ? outfit->HeadObject() : nullptr;
    auto* link = head ? head->GetComponentInChildren<Skins::CharacterSkinLink>(true) : nullptr;
    // The material object itself is returned, so a test can compare it with the catalogue's by
    // pointer: the same material, not just one that looks alike.
    return link && link->Renderer() ? link->Renderer()->material : nullptr;
  }
  static UI::Customize::CustomizeGridElement* Cell(const UI::Customize::CustomizeGridScreen& screen,
                                                   const std::string& name) {
    for (const auto& h : screen.GridElements())
      if (auto* cell = h.GetAlive(); cell && cell->SkinInfo() && cell->SkinInfo()->GetName() == name) return cell;
    return nullptr;
  }
  // A level holds several GameHint objects, so the wanted one is picked by the name of its game
  // object.
  GameHint* Banner(const char* name) const {
    std::vector<GameHint*> hints;
    engine->FindObjectsOfType(hints);
    for (GameHint* h : hints)
      if (h->GetGameObject().Name() == name) return h;
    return nullptr;
  }
  std::vector<Enemy*> LivingEnemies() const {
    std::vector<Enemy*> all, alive;
    engine->FindObjectsOfType(all);
    for (Enemy* e : all)
      if (e->IsAlive()) alive.push_back(e);
    return alive;
  }
  // The shot lands at the centre of `target`, and the collider passed decides what was hit: the
  // head collider makes it a head shot, the full one a body shot.
  static void ShootAt(Enemy& enemy, Platform::Collider* target, int damage) {
    enemy.Shoot(5, target->GetTransform().Position(), {0, 0, 1}, 1, 1, target, damage, false,
                PlayerBulletEffect::GetDefault(), false, DamageCause::Shot);
  }
  // Error lines, and the animators' complaints about what their controller lacks.
  static std::string Complaints(const TestSupport::LogLines& log) {
    std::string out = log.Errors();
    std::istringstream warnings(log.Warnings());
    // Of the warnings only those with "does not exist" are kept, so other warnings do not fail a
    // test that expects an empty result.
    for (std::string line; std::getline(warnings, line);)
      if (line.find("does not exist") != std::string::npos) out += line + "\n";
    return out;
  }
  // The first chunk_completed report's data; null until there is one.
  const nlohmann::ordered_json* FirstChunkCompleted() const {
    for (const auto& r : sdk->AnalyticsRecords())
      if (r.call == "chunk_completed") return &r.args["data"];
    // Later floors can report too, so the search stops at the first record, the one for the floor
    // the test has played.
    return nullptr;
  }
};

TEST_F(ScenePresentationTest, ChoosingAGunAndAnOutfitChangesTheScenePlayerWithoutAnErrorLine) {
  // Both parts are owned before the level opens, so their cells can be chosen at once without a
  // purchase.
  Var::SetOwnedWeapon(kAutomate1);
  Var::SetOwnedCharacter(kSoldierHead);
  ASSERT_TRUE(OpenLevel());
  WeaponHolder* holder = DataStorage::Data::SceneLinks().WeaponHolderRef;
  ASSERT_NE(holder, nullptr);
  ASSERT_NE(Outfit(), nullptr);
  // Started only after the level is open, so lines written while it loaded do not count against
  // the choice of a gun or an outfit.
  TestSupport::LogLines log;

  auto* guns = dynamic_cast<UI::Customize::CustomizeScreen*>(UI::ScreenManager::Instance()->Show(UIScreens::GunsScreen));
  ASSERT_NE(guns, nullptr);
  Frames(2);
  UI::Customize::CustomizeGridElement* automate = Cell(*guns, "Automate1");
  ASSERT_NE(automate, nullptr);
  automate->OnSelectButtonClicked();
  ASSERT_TRUE(holder->Skin());
  EXPECT_EQ(holder->Skin()->Id, kAutomate1) << "the holder took up the chosen gun";
  ASSERT_EQ(holder->CurrentWeapons().size(), 1u);
  // "(Clone)" is added to the name when a prefab is instantiated, so this is a model made for the
  // holder and not the prefab.
  EXPECT_EQ(holder->CurrentWeapons()[0]->Name(), "automate(Clone)");
  guns->Close();
  // The first screen gets these frames to close before the second one opens over the same scene.
  Frames(30);

  auto* outfits =
      dynamic_cast<UI::Customize::CharactersScreen*>(UI::ScreenManager::Instance()->Show(UIScreens::CharactersScreen));
  ASSERT_NE(outfits, nullptr);
  Frames(2);
  UI::Customize::CustomizeGridElement* soldier = Cell(*outfits, "SoldierHead");
  ASSERT_NE(soldier, nullptr);
  soldier->OnSelectButtonClicked();
  const auto part = GlobalSettings::GetCharacterSkinInfo(kSoldierHead);
  ASSERT_TRUE(part);
  EXPECT_EQ(HeadMaterial(), part->Material()) << "the player wears the chosen head";
  outfits->Close();
  Frames(30);
  EXPECT_EQ(Complaints(log), "");
}

// The scene's helicopter wears the worn skin, one model at a time.
TEST_F(ScenePresentationTest, ChoosingAHelicopterSkinReplacesTheSceneHelicopterModel) {
  constexpr int32_t kRaven = 2;
  // Owned but not chosen: the helicopter must still start with the default model, so the change
  // seen later comes from Select alone.
  Var::SetOwnedHelicopters(kRaven);
  ASSERT_TRUE(OpenLevel());
  Platform::GameObject* rig = engine->Find("CameraRig");
  Platform::Transform* model = rig ? rig->GetTransform().Find("Helicopter/Model") : nullptr;
  ASSERT_NE(model, nullptr);
  ASSERT_EQ(model->ChildCount(), 1u);
  EXPECT_EQ(model->GetChild(0)->GetGameObject().Name(), "hawk(Clone)") << "a fresh player wears the default skin";
  TestSupport::LogLines log;

  // What the helicopter screen's cell does when it is chosen.
  Skins::HelicopterSkinInfoCustomizeAdapter raven(GlobalSettings::GetHelicopterSkinInfo(kRaven));
  raven.Select();
  Frames(2);
  ASSERT_EQ(model->ChildCount(), 1u) << "the old model goes at the frame's end";
  EXPECT_EQ(model->GetChild(0)->GetGameObject().Name(), "raven(Clone)");
  EXPECT_EQ(Complaints(log), "");
}

TEST_F(ScenePresentationTest, AChestOutfitRewardReDressesThePlayer) {
  ASSERT_TRUE(OpenLevel());
  ASSERT_NE(Outfit(), nullptr);
  TestSupport::LogLines log;
  // One reward set with one chest, whose best reward is the agent's head. There is nothing else to
  // pick, so the result does not hang on chance.
  const std::string table =
      nlohmann::json{{"config",
                      {{{"p", 1},
                        {"chests", {10}},
                        {"best_reward", {{"type", "character"}, {"value", kAgentHead}, {"chests_p", {1}}}}}}}}
          .dump();
  UI::ChestRewardLogic chests(table);
  chests.SelectCurrentRewardSet();
  ASSERT_TRUE(chests.OpenChest());
  // Returns the id of the skin that was given. No customization screen is open, so the new head on
  // the player comes from the reward itself.
  EXPECT_EQ(chests.GiveReward(true), kAgentHead);
  const auto part = GlobalSettings::GetCharacterSkinInfo(kAgentHead);
  ASSERT_TRUE(part);
  EXPECT_EQ(HeadMaterial(), part->Material());
  EXPECT_EQ(log.Errors(), "");
}

TEST_F(ScenePresentationTest, AHeadShotShowsItsLabelAndTwoQuickKillsTheDoubleKillBanner) {
  ASSERT_TRUE(OpenLevel());
  ASSERT_TRUE(StartRound());
  Frames(30);
  GameHintCollector* hints = GameHintCollector::Instance();
  ASSERT_NE(hints, nullptr) << "the level scene has its hint collector";
  ASSERT_TRUE(hints->TexturesReady());
  std::vector<Enemy*> enemies = LivingEnemies();
  ASSERT_GE(enemies.size(), 2u);

  Skins::SkinContainer* skin = enemies[0]->SkinContainer();
  ASSERT_TRUE(skin && skin->Body()->HeadCollider());
  // One point of damage leaves the enemy alive, which the test needs: the same enemy is the first
  // of the two quick kills below.
  ShootAt(*enemies[0], skin->Body()->HeadCollider(), 1);
  ASSERT_EQ(hints->ShownHints().size(), 1u);
  GameHint* label = hints->ShownHints()[0].GetAlive();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->CurrentType(), HintType::HeadShot);
  EXPECT_EQ(label->ShownText(), hints->Texture(HintType::HeadShot)->text);

  Frames(60);  // the next kills start a streak of their own
  GameHint* banner = Banner("GlobalHint");
  ASSERT_NE(banner, nullptr);
  // The kills go through the full collider, so the head shot count stays at one for the report.
  // The six frames between them are short enough for both to fall into one streak, unlike the 60
  // frames above.
  for (Enemy* e : {enemies[0], enemies[1]}) {
    ShootAt(*e, e->SkinContainer()->Body()->FullCollider(), 100000);
    Frames(6);
  }
  EXPECT_TRUE(hints->GlobalHintAnimationInProgress());
  EXPECT_EQ(banner->CurrentType(), HintType::DoubleKill);
  EXPECT_EQ(banner->ShownText(), hints->Texture(HintType::DoubleKill)->text);

  // The floor's report is sent only once the floor is finished, so the enemies still alive have to
  // go before the counters can be read.
  KillEveryEnemy();
  ASSERT_TRUE(Until([&] { return FirstChunkCompleted() != nullptr; }, 10)) << "the first floor did not finish";
  EXPECT_EQ((*FirstChunkCompleted())["head"], 1) << "the head shot counts";
  EXPECT_EQ((*FirstChunkCompleted())["kill2x"], 1);
}

TEST_F(ScenePresentationTest, TheFirstTapOnAHostageInItsTutorialShowsTheHint) {
  Var::SetCurrentLevel(2);
  ASSERT_TRUE(OpenLevel());
  ASSERT_TRUE(StartRound());
  Hostage* hostage = engine->FindObjectOfType<Hostage>();
  ASSERT_NE(hostage, nullptr) << "tutorial_hostage has its hostage";
  // The camera circles the tower: wait until the hostage stands in view. The
  // tap aims low, at its shins, so the floor behind it is the solid the gate wants.
  Platform::Vector3 s{0, 0, 0};
  ASSERT_TRUE(Until(
      [&] {
        const Platform::Camera* camera = DataStorage::Data::SceneLinks().MainCamera();
        if (!camera) return false;
        // The camera and the hostage have moved since the last physics step. Without this the rays
        // would be cast against colliders at their old places.
        Platform::Physics::SyncTransforms();
        s = camera->WorldToScreenPoint(hostage->GetTransform().Position() + Platform::Vector3{0, 0.3f, 0});
        const auto& input = engine->GetInput();
        const auto ray = camera->ScreenPointToRay({s.x, s.y});
        Platform::RaycastHit wall;
        // A positive z means in front of the camera, and x and y must lie in the middle 40 percent
        // of the screen. The first ray finds the solid behind the tap; the second goes only as far
        // as that, so a hit means the hostage stands before it.
        return s.z > 0 && s.x > input.ScreenWidth() * 0.3f && s.x < input.ScreenWidth() * 0.7f &&
               s.y > input.ScreenHeight() * 0.3f && s.y < input.ScreenHeight() * 0.7f &&
               Platform::Physics::Raycast(ray.origin, ray.direction, wall, 40, LayerMaskCustom::HardAll,
                                          Platform::QueryTriggerInteraction::Ignore) &&
               Platform::Physics::Raycast(ray.origin, ray.direction, wall.distance, LayerMaskCustom::Hostage);
      },
      20))
      << "the hostage never came into view";
  // Pressed at the point found by the last try of the wait, with no frame in between. Down and up
  // come in separate frames, so the game sees a tap and not both events at once.
  engine->GetInput().PushPointer({0, Platform::PointerEventType::Down, {s.x, s.y}});
  Frames(1);
  engine->GetInput().PushPointer({0, Platform::PointerEventType::Up, {s.x, s.y}});
  Frames(2);
  EXPECT_TRUE(Var::IsTutorialComplete(CoverMode::TutorialType::Hostage));
  // The first tap completes the tutorial and shows the banner but fires no shot, so the hostage
  // must survive it.
  EXPECT_TRUE(hostage->IsAlive()) << "the tap was swallowed";
  GameHint* banner = Banner("GlobalHint");
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->CurrentType(), HintType::HostageTutorial);
  EXPECT_EQ(banner->ShownText(), GameHintCollector::Instance()->Texture(HintType::HostageTutorial)->text);
}

TEST_F(ScenePresentationTest, ADeathPlaysTheCameraDeathMoveWithoutAnErrorLine) {
  ASSERT_TRUE(OpenLevel());
  ASSERT_TRUE(StartRound());
  Player* player = ScenePlayer();
  ASSERT_NE(player, nullptr);
  Platform::Animator* camera = DataStorage::Data::SceneLinks().MainCameraAnimator();
  ASSERT_NE(camera, nullptr);
  // Started just before the kill, so only lines written by the death itself are judged.
  TestSupport::LogLines log;
  player->Kill({0, 0, 1});
  // The state's name is also printed on failure, which shows where the camera's animator stood
  // instead. The complaints are read after the wait, when the animator has had its chance to miss
  // a parameter or state.
  EXPECT_TRUE(Until([&] { return camera->CurrentStateName(0) == "Dead"; }, 1)) << camera->CurrentStateName(0);
  EXPECT_EQ(Complaints(log), "");
}

}  // namespace
