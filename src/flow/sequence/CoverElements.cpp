/*
 * Builds a cover level and starts its play, one step at a time. CoverGenerationElement picks and
 * builds the level, creates its cameras and stores both in the cover scene links, where the level
 * bar and start animation steps look them up, so it must run before them.
 * CoverGameControllerElement puts the controller into the context, and CoverStartAnimationElement
 * takes it from there. That step ends the menu view, starts the level and then either resumes at a
 * checkpoint or plays the opening flight. A step that returns without Finish halts the sequence.
 */
#include "flow/sequence/CoverElements.h"

#include <string>
#include <utility>

#include "chunks/blocks/ChunkEditor.h"
#include "chunks/patterns/GetPrefabsListVisitor.h"
#include "core/components/SignalHandler.h"
#include "core/configs/OverriddenLevelsConfig.h"
#include "core/data/Var.h"
#include "core/events/CamerasReadyEvent.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/StartGameAnimationTriggeredEvent.h"
#include "core/levels/StagePosition.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/reports/CustomExceptionEvent.h"
#include "core/scene/SceneCameras.h"
#include "core/scene/Data.h"
#include "core/settings/GlobalSettings.h"
#include "cover/camera/HelicopterCameraSpring.h"
#include "cover/level/CoverLevelConfig.h"
#include "cover/level/CoverPatternController.h"
#include "cover/runners/RunnerController.h"
#include "cover/services/CoverModeLevelServices.h"
#include "cover/shooting/HostageShieldTemplate.h"
#include "cover/time/CoverModeTimeManager.h"
#include "flow/backdrop/BackgroundSwitcher.h"
#include "flow/cover/CoverModeGameController.h"
#include "flow/level/LevelConfigWrapper.h"
#include "meta/boosters/BoosterManager.h"
#include "core/services/LevelServices.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "services/ads/TolvKitWrapper.h"
#include "services/analytics/LogAnalytics.h"
#include "shooting/player/Player.h"
#include "ui/framework/ScreenManager.h"
#include "ui/hud/LevelBar.h"

namespace Game::LevelSequence {

namespace {
UI::ScreenManager* Screens() { return UI::ScreenManager::Instance(); }

// Null when there is no screen manager or the screen found is not a LevelBar; the start animation
// then goes on without the bar.
UI::LevelBar* ExistingLevelBar() {
  UI::ScreenManager* screens = Screens();
  return screens ? dynamic_cast<UI::LevelBar*>(screens->TryGetScreen(UIScreens::LevelBar)) : nullptr;
}

DataStorage::SceneLinks::CoverModeSceneLinks* CoverLinks() { return DataStorage::Data::SceneLinks().Cover(); }

// The random cover level: the single chunk the cover pool yields.
ChunkSaveSystem::TextAssetLink RandomCoverLevel() {
  const auto& config = LevelConfigWrapper::Instance().GetLevelsConfig();
  if (!config) return {};
  ChunkSaveSystem::GetPrefabsListVisitor visitor;
  std::vector<ChunkSaveSystem::TextAssetLink> links = config->CoverLevels.Accept(visitor);
  // An empty link stands for no level, so callers test HasName before using the result.
  return links.empty() ? ChunkSaveSystem::TextAssetLink{} : links.front();
}

// The level's root controller, or null (logged) when the chunk does not build
// or object 0 carries none.
CoverPatternController* Instantiate(const ChunkSaveSystem::TextAssetLink& link, Platform::Transform* root,
                                    const char* step) {
  std::shared_ptr<const Platform::BytesAsset> asset = link.Load();
  if (!asset) {
    Platform::Log::Error("Level start: {}: the cover level \"{}\" does not load", step, link.GetName());
    return nullptr;
  }
  ChunkSaveSystem::ChunkBuildResult built = ChunkSaveSystem::ChunkEditor::InstantiateChunk(*asset, root);
  if (!built.Ok()) {
    Platform::Log::Error("Level start: {}: the cover level \"{}\" does not build: {}", step, link.GetName(), built.error);
    return nullptr;
  }
  auto* pattern = built.root->GetComponent<CoverPatternController>();
  if (!pattern) {
    Platform::Log::Error("Level start: {}: the cover level \"{}\" has no level controller on its root", step,
                         link.GetName());
    // The chunk is already built under the root here, so it is removed, or a fallback level would
    // be built beside it.
    Platform::Engine::Current().Destroy(built.root);
  }
  return pattern;
}

}  // namespace

void CoverGenerationElement::Start(LevelSequenceContext&) {
  auto levels = CoverLevelConfig::Load();
  auto& links = DataStorage::Data::SceneLinks();
  Platform::Transform* gameRoot = links.GameRoot.Get();
  DataStorage::SceneLinks::CoverModeSceneLinks* cover = links.Cover();
  if (!gameRoot || !cover) {
    Platform::Log::Error("Level start: {}: the scene has no game root or cover links; the sequence stops", Name());
    return;
  }
  CoverPatternController* pattern = nullptr;
  // A level already standing under the game root is used as it is, and no level is chosen. If its
  // children hold no controller, the step stops below.
  if (gameRoot->ChildCount() > 0) {
    pattern = gameRoot->GetGameObject().GetComponentInChildren<CoverPatternController>();
  } else {
    const int32_t level = Var::CurrentLevel();
    auto overridden = Configs::OverriddenLevelsConfig::Instance().GetPatternsConfig(level);
    (void)LevelConfigWrapper::Instance().GetPatterns(level);
    // The debug index comes first, then an override of cover type, then the random level. With 4
    // cover levels, 0 to 3 pick one, 4 is logged and ignored, and a negative index means no debug
    // level.
    const int32_t debugIndex = DataStorage::Data::Preferences().DebugCoverLevelIndex();
    ChunkSaveSystem::TextAssetLink chosen;
    bool fromOverride = false;
    if (debugIndex >= 0) {
      if (levels && debugIndex < static_cast<int32_t>(levels->Levels.size()))
        chosen = levels->Levels[static_cast<size_t>(debugIndex)];
      else
        Platform::Log::Error("Level start: {}: debug cover level {} is not among the {} cover levels; ignored", Name(),
                             debugIndex, levels ? levels->Levels.size() : 0u);
    }
    // Also catches a debug entry that has no name.
    if (!chosen.HasName()) {
      if (overridden && overridden->GetLevelType() == LevelType::CoverMode) {
        chosen = overridden->CoverModeLevelName();
        fromOverride = true;
      } else {
        chosen = RandomCoverLevel();
      }
    }
    pattern = !chosen.HasName() ? nullptr : Instantiate(chosen, gameRoot, Name());
    if (!pattern) {
      // One try of the random level; an override names it in its report.
      ChunkSaveSystem::TextAssetLink fallback = RandomCoverLevel();
      // The same link is not tried twice, as it has just failed.
      if (!!fallback.HasName() && !(fallback == chosen))
        pattern = Instantiate(fallback, gameRoot, Name());
      // The report goes out even when the fallback was built; the name used is empty if that
      // failed too.
      if (fromOverride) {
        const std::string used = pattern ? pattern->GetName() : std::string{};
        Platform::Log::Error("OverriddenLevelsConfig; chunk with name {} does not exist. Falling back to {}.",
                             chosen.GetName(), used);
        Analytics::CustomExceptionEvent::Send(
            "OverriddenLevelsConfig;Chunk_not_exists",
            "chunk with name " + chosen.GetName() + " does not exist. Falling back to " + used + ".");
      }
    }
  }
  if (!pattern) {
    Platform::Log::Error("Level start: {}: no cover level to play; the sequence stops", Name());
    return;
  }
  AttachHostageShield(*pattern);
  // A saved checkpoint counts only for the chunk it was reached in. It is cleared here, before the
  // level bar and the start animation read it, so another level does not start part-way through.
  if (Var::CurrentCoverCheckpointChunk() != pattern->GetName()) Var::ResetCoverCheckpoint();
  GlobalSettings::Switches.DebugChunk = pattern->GetGameObject().Name();

  Platform::GameObject* camerasObject = Platform::Engine::Current().Instantiate(pattern->CameraPrefab());
  SceneCameras* cameras = camerasObject ? camerasObject->GetComponent<SceneCameras>() : nullptr;
  if (!cameras) {
    Platform::Log::Error("Level start: {}: the level's camera set \"{}\" has no cameras; the sequence stops", Name(),
                         pattern->CameraPrefab().path);
    return;
  }
  GlobalEventDispatcher::Instance().Dispatch(CamerasReadyEvent(cameras));
  // The helicopter's parent is a sibling of the level camera, found by name under their common
  // parent. A missing link in this chain gives the same error.
  Platform::VirtualCamera* levelCamera = pattern->LevelCamera();
  Platform::Transform* rail = levelCamera ? levelCamera->GetTransform().Parent() : nullptr;
  Platform::Transform* helicopterParent = rail ? rail->Find("HelicopterParent") : nullptr;
  if (!helicopterParent) {
    Platform::Log::Error("Level start: {}: the level camera has no \"HelicopterParent\"; the sequence stops", Name());
    return;
  }
  // The parent is read before StartMenuCamera gets the camera, because the start animation later
  // puts the camera back under it.
  Platform::Transform* mainCamera = links.MainCameraTransform.Get();
  Platform::Transform* mainCameraParent = mainCamera ? mainCamera->Parent() : nullptr;
  Platform::GameObject* helicopter = cameras->helicopter.GetAlive();
  cameras->StartMenuCamera(mainCamera);
  // Later steps read the level, the cameras and both parents from these links. The helicopter may
  // be missing; its spring is then null.
  cover->Init(cameras, helicopterParent, mainCameraParent, pattern,
              helicopter ? helicopter->GetComponent<HelicopterCameraSpring>() : nullptr);
  GlobalEventDispatcher::Instance().Dispatch(BackgroundSwitcher::UpdateWorldBackgroundEvent{});
  Finish();
}

void CoverLevelBarElement::Start(LevelSequenceContext&) {
  UI::ScreenManager* screens = Screens();
  auto* bar = screens ? dynamic_cast<UI::LevelBar*>(screens->Show(UIScreens::LevelBar)) : nullptr;
  DataStorage::SceneLinks::CoverModeSceneLinks* cover = CoverLinks();
  CoverPatternController* pattern = cover ? cover->PatternController() : nullptr;
  // The bar is not needed for play, so this failure still finishes the step.
  if (!bar) {
    Platform::Log::Error("Level start: {}: the level bar did not open; the level plays without it", Name());
    Finish();
    return;
  }
  bar->SetLevel(Var::CurrentLevel());
  // Checkpoints divide the level, so 3 of them make 4 floors; without a level there is one floor.
  // Progress is the number of the current checkpoint.
  bar->SetFloors(pattern ? static_cast<int>(pattern->Checkpoints().size()) + 1 : 1);
  bar->SetProgress(Var::CurrentCoverCheckpoint());
  bar->ShowLevelLabel();
  if (!Configs::RemoteConfigWrapper::CoverShieldsActive()) bar->TurnOffShieldsIcon();
  Finish();
}

bool CoverBonusBoosterElement::HasBoosterOffer() const {
  const BoosterManager* boosters = LevelServices::BoosterManager();
  auto offer = boosters ? boosters->CurrentBoosterOffer() : nullptr;
  if (!offer) return false;
  // Only a shield offer depends on the remote switch; other types count as they are.
  return offer->Type != BoosterType::Shield || Configs::RemoteConfigWrapper::CoverShieldsActive();
}

void CoverGameControllerElement::Start(LevelSequenceContext& context) {
  context.GameController.Set(std::make_shared<CoverModeGameController>());
  Finish();
}

void CoverStartAnimationElement::ShowMapGpsScreen(LevelSequenceContext& context) {
  const int32_t* level = context.CurrentLevel.Get(Name());
  // With 10 levels on a stage, levels 1 to 10 skip the map and 11 is the first to show it.
  if (!level || *level <= Stage::LevelsOnStage()) return;
  UI::ScreenManager* screens = Screens();
  if (!screens || !screens->Show(UIScreens::MapGpsScreen))
    Platform::Log::Error("Level start: {}: the map screen did not open (its screen is not built)", Name());
}

void CoverStartAnimationElement::Start(LevelSequenceContext& context) {
  const auto* controller = context.GameController.Get(Name());
  if (!controller) return;
  // The context holds the controller under a more general type. A controller of another kind gives
  // null here and stops the sequence below.
  _gameController = std::dynamic_pointer_cast<CoverModeGameController>(*controller);
  DataStorage::SceneLinks::CoverModeSceneLinks* cover = CoverLinks();
  CoverPatternController* pattern = cover ? cover->PatternController() : nullptr;
  if (!_gameController || !pattern) {
    Platform::Log::Error("Level start: {}: no cover game controller or level; the sequence stops", Name());
    return;
  }
  GlobalEventDispatcher::Instance().Dispatch(StartGameAnimationTriggeredEvent{});
  if (UI::LevelBar* bar = ExistingLevelBar()) {
    bar->TurnOffEnergyIcon();
    bar->TurnOffGearsIcon();
    bar->EnableProgress(true);
  }
  if (GlobalSettings::Switches.KillCounterEnabled)
    if (UI::ScreenManager* screens = Screens()) screens->Show(UIScreens::CoverModeKillCounter, true);
  auto& links = DataStorage::Data::SceneLinks();
  // Undoes the menu view: the main camera and the helicopter go under the parents saved by
  // CoverGenerationElement before the menu camera stops and the level starts.
  if (Platform::Transform* mainCamera = links.MainCameraTransform.Get())
    if (Platform::Transform* parent = cover->MainCameraParent.Get()) mainCamera->SetParent(parent, false);
  SceneCameras* cameras = cover->SceneCamerasSet.GetAlive();
  if (Platform::GameObject* helicopter = cameras ? cameras->helicopter.GetAlive() : nullptr)
    if (Platform::Transform* parent = cover->HelicopterParent.Get()) helicopter->GetTransform().SetParent(parent, false);
  if (cameras) cameras->StopMenuCamera();
  pattern->StartLevel();
  Analytics::LogAnalytics::LevelStarted(Var::CurrentLevel(), {pattern}, GlobalSettings::GetGameDifficulty());
  if (Player* player = links.PlayerRef.GetAlive()) player->StartGame();
  // A run resumed at a checkpoint skips both the map and the opening flight.
  if (Var::CurrentCoverCheckpoint() != 0) {
    CheckpointCameraAnimation();
    return;
  }
  ShowMapGpsScreen(context);
  StartInitialCameraAnimation();
}

namespace {
// The run's slow motion starts once the start (or checkpoint) camera is done.
void StartCoverRun() {
  // The timeline's stop callback can arrive after the level's services are gone, so they are
  // checked first.
  if (!LevelServices::IsActive()) return;
  CoverModeLevelServices* cover = LevelServices::Cover();
  if (CoverModeTimeManager* manager = cover ? cover->TimeManager() : nullptr) manager->StartRunning();
}
}  // namespace

void CoverStartAnimationElement::StartInitialCameraAnimation() {
  // The flight plays on after this step is freed: what it touches later is
  // held weakly and read through the scene's links.
  std::weak_ptr<CoverModeGameController> controller = _gameController;
  // The step gives up its share, so the flight does not keep the controller alive; lock() gives
  // null once the other owners are gone.
  _gameController.reset();
  DataStorage::SceneLinks::CoverModeSceneLinks* cover = CoverLinks();
  SceneCameras* cameras = cover ? cover->SceneCamerasSet.GetAlive() : nullptr;
  Platform::PlayableDirector* director = cameras ? cameras->startTimeline.GetAlive() : nullptr;
  // Without a flight there is no signal and no stop event, so both of their effects, shooting and
  // the run's start, happen here.
  if (!director) {
    Platform::Log::Error("Level start: {}: the camera set has no start timeline; shooting is allowed at once", Name());
    if (auto c = controller.lock()) c->SetCanShoot(true);
    StartCoverRun();
    Finish();
    return;
  }
  Platform::GameObject& timeline = director->GetGameObject();
  timeline.SetActive(true);
  if (auto* signals = timeline.GetComponent<Components::SignalHandler>()) {
    using Type = Components::SignalHandler::Type;
    // Makes the handler act once. exchange returns false the first time and true from then on, and
    // other signal types return before it and do not use it up. The flag is shared so that copies
    // of the handler see the same value.
    auto token = std::make_shared<bool>(false);
    signals->SignalReceived.Add(Handler<Components::SignalHandler&, Type>::Bind(
        *signals, [controller, token](Components::SignalHandler&, Type type) {
          if (type != Type::CoverStartGame || std::exchange(*token, true)) return;
          if (auto c = controller.lock()) c->SetCanShoot(true);
        }));
  } else {
    // Only shooting is brought forward; the timeline still plays, and the run still starts when it
    // stops.
    Platform::Log::Error("Level start: {}: the start timeline has no signal handler; shooting is allowed at once",
                         Name());
    if (auto c = controller.lock()) c->SetCanShoot(true);
  }
  CoverPatternController* pattern = cover->PatternController();
  if (AgentRunnerController* runner = pattern ? pattern->Agent() : nullptr) {
    // The flight is placed at the agent's position and its camera aimed at the agent, so one
    // timeline fits wherever the agent stands.
    Platform::Transform& agent = runner->GetTransform();
    timeline.GetTransform().SetPosition(agent.Position());
    if (auto* vc = timeline.GetComponentInChildren<Platform::VirtualCamera>()) vc->SetLookAt(&agent);
  }
  // Captures nothing, because the step may be freed before the flight stops. It is added before
  // Play so that no stop can be missed.
  director->stopped.push_back([](Platform::PlayableDirector&) { StartCoverRun(); });
  director->Play();
  Finish();
}

void CoverStartAnimationElement::CheckpointCameraAnimation() {
  // Start has already checked that the controller is not null. Shooting must be allowed before the
  // reference is dropped.
  _gameController->SetCanShoot(true);
  _gameController.reset();
  StartCoverRun();
  Finish();
}

void CoverShowBannerElement::Start(LevelSequenceContext&) {
  // Both switches must be on. Otherwise the banner is hidden outright, so one shown earlier does
  // not stay up during the level.
  if (GlobalSettings::Switches.ShowBanners && Configs::RemoteConfigWrapper::CoverBannerEnabled())
    TolvKitWrapper::ShowBanner();
  else
    TolvKitWrapper::HideBanner();
  Finish();
}

}  // namespace Game::LevelSequence
