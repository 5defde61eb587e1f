/*
 * Level-start steps that lead from the level's number to a ready game controller. Data travels
 * through the shared context: the init step stores level and difficulty, a generator step adds the
 * generator, and the bar, floor-building, animation and controller steps read it, so they have to
 * come later in the list. Where a step cannot work without a context value and finds it missing,
 * it returns without Finish(), which halts the sequence there. Floor building and the start
 * animation may span many ticks; the other steps finish inside Start().
 */
#include "flow/sequence/LevelElements.h"

#include "chunks/flow/StartGameAnimation.h"
#include "core/levels/StagePosition.h"
#include "core/audio/HelicopterSoundController.h"
#include "core/data/Var.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/scene/Data.h"
#include "core/services/LevelServices.h"
#include "core/settings/GlobalSettings.h"
#include "core/time/Timer.h"
#include "flow/game/GameController.h"
#include "flow/generators/LevelGenerator.h"
#include "flow/level/LevelConfigWrapper.h"
#include "flow/level/ModeServicesFabric.h"
#include "flow/level/PauseLogic.h"
#include "platform/animation/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "shooting/camera/KillEnemyCameraAnimator.h"
#include "shooting/weapons/DirectShooter.h"
#include "ui/framework/ScreenManager.h"
#include "ui/hud/LevelBar.h"

namespace Game::LevelSequence {

namespace {
UI::ScreenManager* Screens() { return UI::ScreenManager::Instance(); }

// Looks the bar up without opening it. The result is null when the bar step failed to open one, so
// callers have to check it.
UI::LevelBar* ExistingLevelBar() {
  UI::ScreenManager* screens = Screens();
  return screens ? dynamic_cast<UI::LevelBar*>(screens->TryGetScreen(UIScreens::LevelBar)) : nullptr;
}

// The rig is the parent of the camera holder, and moving it carries the holder along. Null if
// either of the two is missing.
Platform::Transform* CameraRig() {
  Platform::Transform* holder = DataStorage::Data::SceneLinks().MainCameraHolder;
  return holder ? holder->Parent() : nullptr;
}
}  // namespace

void DefaultInitElement::Start(LevelSequenceContext& context) {
  LevelConfigWrapper::ClearOverrideWorld();
  KillEnemyCameraAnimator::Init();
  // The step list has been chosen by the time a step runs, so clearing the flag does not change
  // this start; it keeps the next one from counting as a revive unless the flag is set again.
  Var::SetIsRevived(false);
  context.CurrentLevel.Set(Var::CurrentLevel());
  context.GameDifficulty.Set(GlobalSettings::GetGameDifficulty());
  Finish();
}

// Needs three context values from earlier steps: patterns, difficulty and the random pattern
// level. The generator is only created and stored here; its floors are built when
// DefaultGenerationElement calls StartGeneration().
void DefaultLevelGeneratorElement::Start(LevelSequenceContext& context) {
  const LevelPatterns* patterns = context.PatternsConfig.Get(Name());
  const auto* difficulty = context.GameDifficulty.Get(Name());
  const int32_t* randomLevel = context.RandomPatternLevel.Get(Name());
  if (!patterns || !difficulty || !randomLevel) return;
  context.LevelGenerator.Set(ModeServicesFabric::GetLevelGenerator(
      DataStorage::Data::LevelState().Mode, *patterns, DataStorage::Data::SceneLinks().GameRoot, *difficulty,
      LevelConfigWrapper::Instance().GetLevelType(Var::CurrentLevel(), false), *randomLevel));
  Finish();
}

// Overridden by steps that label the level differently. A missing level number leaves the label as
// it is and does not stop the sequence.
void DefaultLevelBarElement::SetLevel(UI::LevelBar& levelBar, LevelSequenceContext& context) {
  if (const int32_t* level = context.CurrentLevel.Get(Name())) levelBar.SetLevel(*level);
}

void DefaultLevelBarElement::Start(LevelSequenceContext& context) {
  const auto* generator = context.LevelGenerator.Get(Name());
  if (!generator) return;
  UI::ScreenManager* screens = Screens();
  auto* bar = screens ? dynamic_cast<UI::LevelBar*>(screens->Show(UIScreens::LevelBar)) : nullptr;
  if (!bar) {
    Platform::Log::Error("Level start: {}: the level bar did not open; the level plays without it", Name());
    Finish();
    return;
  }
  SetLevel(*bar, context);
  const int floors = (*generator)->CountFloors();
  bar->SetFloors(floors);
  // Progress is the number of floors whose index lies beyond the starting one. With 5 floors and a
  // start index of 3 it is 5 - 1 - 3 = 1; starting at the last index gives 0.
  bar->SetProgress(floors - 1 - LevelGenerator::StartFloorIndex(floors));
  if (!GlobalSettings::Switches.ShowLevelBar) bar->GetGameObject().SetActive(false);
  Finish();
}

DefaultGenerationElement::~DefaultGenerationElement() { Unsubscribe(); }

void DefaultGenerationElement::Start(LevelSequenceContext& context) {
  const auto* generator = context.LevelGenerator.Get(Name());
  if (!generator) return;
  // Holding a share of the generator lets Unsubscribe() still reach it from the destructor, after
  // the sequence has cleared the context.
  _levelGenerator = *generator;
  _levelGenerator->LevelGenerated.Add(Handler<>::Bind(*this, &DefaultGenerationElement::OnLevelGenerated));
  // Must be set before StartGeneration(): OnLevelGenerated() may run inside that call, and its
  // Unsubscribe() does nothing while the flag is false.
  _listening = true;
  if (Timer* timer = LevelServices::Timer())
    timer->AddUpdateListener(*this, &DefaultGenerationElement::OnUpdate);
  else
    Platform::Log::Error("Level start: {}: no level timer; only the first floor is built", Name());
  // Floor 0 now; a level whose floors are all set up at once is announced inside.
  _levelGenerator->StartGeneration();
}

void DefaultGenerationElement::OnUpdate() {
  if (_levelGenerator) _levelGenerator->Update();
}

// Called when the level is complete and again from the destructor, which covers a step destroyed
// halfway through building. The flag makes the second call return at once.
void DefaultGenerationElement::Unsubscribe() {
  if (!_listening) return;
  _listening = false;
  if (_levelGenerator)
    _levelGenerator->LevelGenerated.RemoveLast(Handler<>::Bind(*this, &DefaultGenerationElement::OnLevelGenerated));
  if (Timer* timer = LevelServices::Timer()) timer->RemoveUpdateListener(*this, &DefaultGenerationElement::OnUpdate);
}

void DefaultGenerationElement::OnLevelGenerated() {
  // Both listeners go before Finish(), which can run the following steps inside this call, so
  // later ticks no longer reach this step.
  Unsubscribe();
  // The bar was set from the chunk list before the floors were built; a floor
  // left out (it has no chunk controller) is not played, so the bar counts
  // the floors the round plays.
  const int played = static_cast<int>(_levelGenerator->Patterns().size());
  // If the chunk list has 6 floors and one was left out, Patterns() holds 5, and the bar is set
  // again with 5 floors and a progress worked out from 5.
  if (played != _levelGenerator->CountFloors()) {
    Platform::Log::Warning("Level start: {}: {} of {} floors are played; the level bar counts {}", Name(), played,
                           _levelGenerator->CountFloors(), played);
    if (UI::LevelBar* bar = ExistingLevelBar()) {
      bar->SetFloors(played);
      bar->SetProgress(played - 1 - LevelGenerator::StartFloorIndex(played));
    }
  }
  // A missing rig is only logged here and the step still finishes; the start animation step is the
  // one that stops on it.
  if (Platform::Transform* rig = CameraRig())
    rig->SetPosition(_levelGenerator->GetBaseCameraPosition());
  else
    Platform::Log::Error("Level start: {}: the main camera holder has no parent to place", Name());
  Finish();
}

DefaultStartAnimationElement::DefaultStartAnimationElement() = default;
DefaultStartAnimationElement::~DefaultStartAnimationElement() = default;

void DefaultStartAnimationElement::ShowMapGpsScreen(LevelSequenceContext& context) {
  const int32_t* level = context.CurrentLevel.Get(Name());
  // The limit itself is still excluded: if LevelsOnStage() were 5, level 5 would go without the
  // map and level 6 would show it.
  if (!level || *level <= Stage::LevelsOnStage()) return;
  UI::ScreenManager* screens = Screens();
  if (!screens || !screens->Show(UIScreens::MapGpsScreen))
    Platform::Log::Error("Level start: {}: the map screen did not open (its screen is not built)", Name());
}

// Finish() is not called in this body but from the animation's end callback, so the sequence waits
// here until the animation is over.
void DefaultStartAnimationElement::Start(LevelSequenceContext& context) {
  const auto* generator = context.LevelGenerator.Get(Name());
  if (!generator) return;
  if (UI::ScreenManager* screens = Screens()) screens->Show(UIScreens::GameScreen);
  if (UI::LevelBar* bar = ExistingLevelBar()) {
    bar->EnableProgress(true);
    bar->TurnOffEnergyIcon();
    bar->TurnOffGearsIcon();
  }
  const std::vector<ChunkSaveSystem::PatternController*> patterns = (*generator)->Patterns();
  const GameMode mode = DataStorage::Data::LevelState().Mode;
  // Stays empty unless the mode is AroundTower and there is a valid start floor. The check on
  // start keeps a negative index from being used on the pattern list.
  std::optional<float> rotateTo;
  if (mode == GameMode::AroundTower) {
    const int start = LevelGenerator::StartFloorIndex(static_cast<int>(patterns.size()));
    if (start >= 0) rotateTo = ChunkSaveSystem::StartAroundTowerGameAnimation::TargetFacing(*patterns[static_cast<size_t>(start)]);
  }
  auto& links = DataStorage::Data::SceneLinks();
  const auto& world = DataStorage::Data::LevelState().World();
  // The animators get this world's flag before the start animation is created below.
  if (world && world->Id == "cottages") {
    if (Platform::Animator* a = links.HelicopterAnimator()) a->SetBool(kCottages, true);
    if (Platform::Animator* a = links.MainCameraAnimator()) a->SetBool(kCottages, true);
  }
  Platform::Transform* rig = CameraRig();
  if (!rig) {
    Platform::Log::Error("Level start: {}: no camera rig for the start animation; the sequence stops", Name());
    return;
  }
  Handler<> ended = Handler<>::Bind(*this, [this] { Finish(); });
  // The step owns the animation because it goes on playing after Start() has returned.
  _animation = CustomGameLogic::StartLevelAnimation(mode, patterns, *rig, rotateTo, [ended] { ended.Invoke(); });
  HelicopterSoundController::SetHelicopterSound(HelicopterSoundController::HelicopterSoundVolume::Transition);
  DataStorage::Data::LevelState().OnLevelStartAnimation();
  ShowMapGpsScreen(context);
}

// Gathers what the earlier steps left in the context and the scene into one controller. Level,
// generator and difficulty are required; the camera rig and the level bar may be null, as their
// lookups allow it. The finished controller goes into the context, where InitGameSequence::End()
// picks it up for GameReady.
void DefaultGameControllerElement::Start(LevelSequenceContext& context) {
  const int32_t* level = context.CurrentLevel.Get(Name());
  const auto* generator = context.LevelGenerator.Get(Name());
  const auto* difficulty = context.GameDifficulty.Get(Name());
  if (!level || !generator || !difficulty) return;
  auto controller = std::make_shared<GameController>();
  controller->CurrentLevel = *level;
  controller->CurrentGameMode = DataStorage::Data::LevelState().Mode;
  controller->Difficulty = *difficulty;
  auto& links = DataStorage::Data::SceneLinks();
  controller->Camera = links.MainCamera();
  controller->CameraParent = CameraRig();
  controller->LevelBar = ExistingLevelBar();
  controller->SetPatterns((*generator)->Patterns());
  // Reads the mode back from the controller, so CurrentGameMode has to be assigned first.
  controller->Shooter = ShooterFabric::GetShooter(controller->CurrentGameMode);
  context.GameController.Set(controller);
  Finish();
}

}  // namespace Game::LevelSequence
