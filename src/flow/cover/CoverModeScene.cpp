#include "flow/cover/CoverModeScene.h"

#include <memory>

#include "core/components/SignalHandler.h"
#include "core/scene/SceneCameras.h"
#include "core/scene/SceneLinksAdapter.h"
#include "cover/shooting/HostageShieldTemplate.h"
#include "cover/time/CoverModeTimeManager.h"
#include "flow/backdrop/BackgroundSwitcher.h"
#include "flow/cover/CoverModeController.h"
#include "flow/game/GameplayScene.h"
#include "flow/level/LevelSceneLoader.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/animation/PlayableDirector.h"
#include "platform/animation/TimelineAsset.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scenes.h"
#include "platform/render/Render.h"
#include "platform/ui/Canvas.h"
#include "shooting/player/Player.h"
#include "shooting/player/PlayerTemplate.h"
#include "ui/templates/ScreenContent.h"

namespace Game {

namespace {
std::shared_ptr<const Platform::TimelineAsset> StartTimeline() {
  static const auto asset = [] {
    auto a = std::make_shared<Platform::TimelineAsset>();
    a->name = kCoverStartTimeline;
    a->duration = kCoverStartDuration;
    Platform::TimelineSignal start{kCoverStartGameSignal, "CoverStartGame"};
    a->tracks.push_back({"Signals", false, {start}});
    a->signals = {start};
    return a;
  }();
  return asset;
}

// The camera set a cover level instantiates: the start flight (inactive
// until the level starts) and the helicopter the player's camera rides in.
Platform::GameObject* BuildCameraRig() {
  Platform::Engine& e = Platform::Engine::Current();
  Platform::GameObject* root = e.CreateGameObject("CoverCameraRig");
  auto* cameras = root->AddComponent<SceneCameras>();

  Platform::GameObject* timeline = e.CreateGameObject("StartTimeline", &root->GetTransform());
  timeline->SetActive(false);
  auto* director = timeline->AddComponent<Platform::PlayableDirector>(StartTimeline());
  director->SetWrapMode(Platform::DirectorWrapMode::None);
  director->SetPlayOnAwake(false);
  timeline->AddComponent<Components::SignalHandler>();
  Platform::GameObject* flight = e.CreateGameObject("StartCamera", &timeline->GetTransform());
  flight->AddComponent<Platform::VirtualCamera>()->priority = kCoverStartCameraPriority;
  cameras->startTimeline = director;

  Platform::GameObject* helicopter = e.CreateGameObject("Helicopter", &root->GetTransform());
  Platform::GameObject* cabin = e.CreateGameObject("CabinCamera", &helicopter->GetTransform());
  cabin->AddComponent<Platform::Camera>()->fieldOfView = kCoverCabinFieldOfView;
  cabin->SetActive(false);
  cameras->helicopter = helicopter;
  return root;
}
}  // namespace

void RegisterCoverModeScene() {
  auto& registry = Platform::Registry::Instance();
  RegisterHostageShieldTemplate();
  if (!registry.HasTemplate(kCoverCameraRigTemplate)) registry.RegisterTemplate(kCoverCameraRigTemplate, BuildCameraRig);
  registry.RegisterScene(LevelSceneLoader::kCoverScene, [] {
    Platform::Engine& e = Platform::Engine::Current();
    Platform::GameObject* driver = e.CreateGameObject("CoverModeController");
    // The level goes under the driver, which finds its root there.
    Platform::GameObject* gameRoot = e.CreateGameObject("GameRoot", &driver->GetTransform());
    // The win slows to 0.35 as the hostages jump, then eases back.
    gameRoot->AddComponent<CoverModeTimeManager>()->Setup(
        CoverModeTimeManager::Tuning{0.6f, 0.6f, 1.0f, 0.5f},
        Platform::AnimationCurve({Platform::Keyframe(0, 1), Platform::Keyframe(0.4f, 0.35f),
                                  Platform::Keyframe(2.5f, 1)}));

    Platform::GameObject* rig = e.CreateGameObject("CameraRig");
    Platform::GameObject* holder = e.CreateGameObject("MainCameraHolder", &rig->GetTransform());
    Platform::GameObject* cameraObject = e.CreateGameObject("Main Camera", &holder->GetTransform());
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Platform::Camera>();
    auto* brain = cameraObject->AddComponent<Platform::CameraBrain>();
    Platform::GameObject* playerObject =
        e.Instantiate(Platform::Template{kPlayerTemplate}, &cameraObject->GetTransform());
    if (playerObject) playerObject->GetTransform().SetLocalPosition({0, -kEyeHeight, 0});
    Player* player = playerObject ? playerObject->GetComponent<Player>() : nullptr;

    e.CreateGameObject("Backgrounds")->AddComponent<BackgroundSwitcher>();
    Platform::GameObject* screens = e.Instantiate(Platform::Template{UI::kScreenRootTemplate});

    auto* links = driver->AddComponent<DataStorage::SceneLinksAdapter>();
    links->_mainCamera = camera;
    links->_canvas = screens ? screens->GetComponent<Platform::Canvas>() : nullptr;
    links->_gameRoot = &gameRoot->GetTransform();
    links->_player = player;
    links->_camrigBrain = brain;
    links->_isGameplayScene = true;
    driver->AddComponent<CoverModeController>();
  });
}

}  // namespace Game
