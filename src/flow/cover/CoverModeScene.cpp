/*
 * Registers the cover scene and its templates, and builds their objects by hand. The scene's
 * builder makes the driver, camera, player and screens, then writes the references into the links
 * component on the driver. The camera set is a separate template: its root carries SceneCameras,
 * and three helpers hang their objects under that root and store the parts others need in its
 * fields. Both timelines start inactive, and their assets are made once and shared by the rigs.
 */
#include "flow/cover/CoverModeScene.h"

#include <memory>
#include <utility>
#include <vector>

#include "core/components/SignalHandler.h"
#include "core/scene/SceneCameras.h"
#include "core/scene/SceneLinksAdapter.h"
#include "core/services/IMotionFeature.h"
#include "core/settings/DebugGate.h"
#include "cover/camera/CoverModeCameraZoom.h"
#include "cover/camera/HelicopterCameraSpring.h"
#include "cover/finish/CoverModeWinAnimations.h"
#include "cover/finish/HelicopterJumpTarget.h"
#include "cover/finish/SpawnBulletShellOnWinAnimation.h"
#include "cover/shooting/HostageShieldTemplate.h"
#include "cover/time/CoverModeTimeManager.h"
#include "flow/backdrop/BackgroundSwitcher.h"
#include "flow/cover/CoverModeDebugButtons.h"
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
#include "platform/render/ParticleSystem.h"
#include "platform/render/Render.h"
#include "platform/ui/Canvas.h"
#include "shooting/camera/CameraRig.h"
#include "shooting/player/Player.h"
#include "shooting/player/PlayerTemplate.h"
#include "ui/templates/ScreenContent.h"

namespace Game {

namespace {
// The static is filled on the first call, and later calls return the same const asset. The signals
// run in time order, 0.3, 2.0 and 2.4, and the last one comes 0.8 seconds before the flight ends
// at 3.2, so play begins while the camera is still flying in.
std::shared_ptr<const Platform::TimelineAsset> StartTimeline() {
  static const auto asset = [] {
    auto a = std::make_shared<Platform::TimelineAsset>();
    a->name = kCoverStartTimeline;
    a->duration = kCoverStartDuration;
    Platform::TimelineSignal arcStart{kCoverStartArcStart, "CoverStartHelicopterArcStart"};
    Platform::TimelineSignal arcEnd{kCoverStartArcEnd, "CoverStartHelicopterArcEnd"};
    Platform::TimelineSignal start{kCoverStartGameSignal, "CoverStartGame"};
    // The signals go both on a track and into the flat list, so a signal added to one belongs in
    // the other as well.
    a->tracks.push_back({"Signals", false, {arcStart, arcEnd, start}});
    a->signals = {arcStart, arcEnd, start};
    return a;
  }();
  return asset;
}

std::shared_ptr<const Platform::TimelineAsset> EndTimeline() {
  static const auto asset = [] {
    auto a = std::make_shared<Platform::TimelineAsset>();
    a->name = kCoverEndTimeline;
    a->duration = kCoverEndDuration;
    Platform::TimelineSignal end{kCoverEndGameSignal, "CoverEndGame"};
    a->tracks.push_back({"Signals", false, {end}});
    a->signals = {end};
    return a;
  }();
  return asset;
}

// The real helicopter: its spring under the level camera, the hostages'
// places (a seat, then two bones) and the net shown when several ran.
Platform::GameObject* BuildHelicopter(Platform::Transform& parent, SceneCameras& cameras) {
  Platform::Engine& e = Platform::Engine::Current();
  Platform::GameObject* helicopter = e.CreateGameObject("Helicopter", &parent);
  helicopter->AddComponent<HelicopterCameraSpring>();
  auto* target = helicopter->AddComponent<HelicopterJumpTarget>();
  // Positions are local to the helicopter. The first hostage sits in the middle at z 0.9; the two
  // bones lie behind that seat at z 0.3, half a unit to either side.
  target->SetFirstHostagePos({0, 0.5f, 0.9f});
  std::vector<TransformHandle> bones;
  for (const auto& [name, at] : {std::pair{"HostageBone1", Platform::Vector3{-0.5f, 0.5f, 0.3f}},
                                 std::pair{"HostageBone2", Platform::Vector3{0.5f, 0.5f, 0.3f}}}) {
    Platform::GameObject* bone = e.CreateGameObject(name, &helicopter->GetTransform());
    bone->GetTransform().SetLocalPosition(at);
    bones.emplace_back(&bone->GetTransform());
  }
  // Handed over in table order, HostageBone1 first, so reordering the table reorders the places.
  target->SetBones(std::move(bones));
  Platform::GameObject* net = e.CreateGameObject("Net", &helicopter->GetTransform());
  auto* netAnimator = net->AddComponent<Platform::Animator>();
  netAnimator->LoadController(kCoverNetController);
  target->SetNetAnimator(netAnimator);
  net->SetActive(false);
  Platform::GameObject* cabin = e.CreateGameObject("CabinCamera", &helicopter->GetTransform());
  auto* cabinCamera = cabin->AddComponent<Platform::VirtualCamera>();
  cabinCamera->fieldOfView = kCoverCabinFieldOfView;
  // An active virtual camera competes for the brain's view, so this one stays off until the cabin
  // view is wanted.
  cabin->SetActive(false);
  cameras.helicopter = helicopter;
  cameras.cabinCamera = cabinCamera;
  return helicopter;
}

// The menu view before the run: the camera looks at the helicopter from
// behind; its animator takes the menu screens' camera triggers.
void BuildMenuCamera(Platform::Transform& parent, SceneCameras& cameras) {
  Platform::Engine& e = Platform::Engine::Current();
  Platform::GameObject* rig = e.CreateGameObject("MenuCamera", &parent);
  // Before any animation the camera content ends up at (0, 9.2, -4) under the parent: 8 from the
  // rig plus 1.2 of its own. The helicopter root lies at (0, 8, 2), so the view starts 6 behind it
  // and 1.2 above, pitched by 8 degrees.
  rig->GetTransform().SetLocalPosition({0, 8, -4});
  Platform::GameObject* heliRoot = e.CreateGameObject("MenuHelicopterRoot", &rig->GetTransform());
  heliRoot->GetTransform().SetLocalPosition({0, 0, 6});
  // The animator gets a node of its own between rig and content, so motion applied to that node
  // adds to the content's fixed offset instead of replacing it.
  Platform::GameObject* animated = e.CreateGameObject("MenuCameraAnimator", &rig->GetTransform());
  auto* animator = animated->AddComponent<Platform::Animator>();
  animator->LoadController(kMainCameraController);
  Platform::GameObject* content = e.CreateGameObject("MenuCameraContent", &animated->GetTransform());
  content->GetTransform().SetLocalPosition({0, 1.2f, 0});
  content->GetTransform().SetLocalRotation(Platform::QuatFromEuler({8, 0, 0}));
  cameras.menuCamera = rig;
  cameras.menuHelicopterRoot = heliRoot;
  cameras.menuCameraAnimatorContent = content;
  cameras.menuCameraAnimator = animator;
}

// The finish at the level's end: the look-alike helicopter waits on its
// place, the flight away has its animator and follow camera.
void BuildEndTimeline(Platform::Transform& parent, SceneCameras& cameras) {
  Platform::Engine& e = Platform::Engine::Current();
  Platform::GameObject* timeline = e.CreateGameObject("EndTimeline", &parent);
  // Switched off before the director is added. Unlike the start director, this one keeps the
  // default play-on-awake setting, so the object must not be active before the win.
  timeline->SetActive(false);
  auto* director = timeline->AddComponent<Platform::PlayableDirector>(EndTimeline());
  director->SetWrapMode(Platform::DirectorWrapMode::None);
  timeline->AddComponent<Components::SignalHandler>();
  Platform::GameObject* place = e.CreateGameObject("HelicopterPlace", &timeline->GetTransform());
  auto* flight = place->AddComponent<Platform::Animator>();
  // Disabled on its own, apart from the inactive timeline, so that activating the timeline does
  // not also begin the flight away.
  flight->SetEnabled(false);
  // Child of the place, as the shells are, so both travel along when the animator moves the place.
  cameras.fakeHelicopter = e.CreateGameObject("FakeHelicopter", &place->GetTransform());
  // Beside the place rather than under it: the camera follows and looks at the place without
  // inheriting its movement directly.
  Platform::GameObject* follow = e.CreateGameObject("HelicopterFollowCamera", &timeline->GetTransform());
  auto* followCamera = follow->AddComponent<Platform::VirtualCamera>();
  followCamera->SetFollow(&place->GetTransform());
  followCamera->SetLookAt(&place->GetTransform());
  // Off at first, so it cannot take the view as soon as the timeline is activated.
  follow->SetActive(false);
  // Spent shells fall from the helicopter until the follow camera is live.
  Platform::GameObject* shells = e.CreateGameObject("BulletShells", &place->GetTransform());
  auto* spawner = shells->AddComponent<SpawnBulletShellOnWinAnimation>();
  spawner->SetParticles(shells->AddComponent<Platform::ParticleSystem>());
  spawner->SetVirtualCamera(followCamera);
  cameras.endTimeline = director;
  cameras.endTimelineHelicopterAnimator = flight;
  cameras.endTimeleineHelicopterAnimatorCamera = followCamera;
}

// The camera set a cover level instantiates: the start flight (inactive
// until the level starts), the helicopter the player's camera rides in and
// the finish (inactive until the win).
Platform::GameObject* BuildCameraRig() {
  Platform::Engine& e = Platform::Engine::Current();
  Platform::GameObject* root = e.CreateGameObject("CoverCameraRig");
  auto* cameras = root->AddComponent<SceneCameras>();

  Platform::GameObject* timeline = e.CreateGameObject("StartTimeline", &root->GetTransform());
  timeline->SetActive(false);
  auto* director = timeline->AddComponent<Platform::PlayableDirector>(StartTimeline());
  // With this mode the director stops at the end instead of looping or holding its last frame. The
  // stopped callback below depends on that.
  director->SetWrapMode(Platform::DirectorWrapMode::None);
  // Activating the object is not enough to start the flight; the director has to be played
  // explicitly.
  director->SetPlayOnAwake(false);
  timeline->AddComponent<Components::SignalHandler>();
  Platform::GameObject* flight = e.CreateGameObject("StartCamera", &timeline->GetTransform());
  flight->AddComponent<Platform::VirtualCamera>()->priority = kCoverStartCameraPriority;
  // The flight's camera outranks the level camera only while it flies: once
  // the timeline ends the brain hands the view to the rail.
  director->stopped.push_back([camera = Platform::Handle<Platform::GameObject>(flight)](Platform::PlayableDirector&) {
    // The handle covers a camera object destroyed before the director reports its stop, as can
    // happen when the rig is torn down.
    if (Platform::GameObject* object = camera.GetAlive()) object->SetActive(false);
  });
  cameras->startTimeline = director;

  BuildHelicopter(root->GetTransform(), *cameras);
  BuildMenuCamera(root->GetTransform(), *cameras);
  BuildEndTimeline(root->GetTransform(), *cameras);
  return root;
}
}  // namespace

void RegisterCoverModeScene() {
  auto& registry = Platform::Registry::Instance();
  // The scene's builder instantiates the debug buttons by key, so their template has to be known
  // before the scene is loaded.
  RegisterHostageShieldTemplate();
  RegisterCoverModeDebugButtons();
  if (!registry.HasTemplate(kCoverCameraRigTemplate)) registry.RegisterTemplate(kCoverCameraRigTemplate, BuildCameraRig);
  // The builder runs when the scene is loaded, not here. It captures nothing and makes every
  // object afresh, so no pointer survives from one load to the next.
  registry.RegisterScene(LevelSceneLoader::kCoverScene, [] {
    Platform::Engine& e = Platform::Engine::Current();
    Platform::GameObject* driver = e.CreateGameObject("CoverModeController");
    driver->AddComponent<CoverModeCameraZoom>();
    auto* win = driver->AddComponent<CoverModeWinAnimations>();
    win->SetJumpTime(kCoverWinJumpTime);
    win->SetGCoeff(kCoverWinGravity);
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
    // The player hangs under the camera and moves with it. Lowering it by kEyeHeight puts the
    // camera at eye level above the player's origin.
    if (playerObject) playerObject->GetTransform().SetLocalPosition({0, -kEyeHeight, 0});
    // If the template yields no object, the player link stays null and the rest of the scene is
    // still built.
    Player* player = playerObject ? playerObject->GetComponent<Player>() : nullptr;

    e.CreateGameObject("Backgrounds")->AddComponent<BackgroundSwitcher>();
    Platform::GameObject* screens = e.Instantiate(Platform::Template{UI::kScreenRootTemplate});
    // The buttons are added only where the debug gate reports a menu. They go on the HUD layer, or
    // on the screen root if that layer is not found.
    if (screens && DebugGate::MenuBuilt()) {
      Platform::Transform* hud = screens->GetTransform().Find(UI::kHudLayer);
      e.Instantiate(Platform::Template{kCoverModeDebugButtonsTemplate}, hud ? hud : &screens->GetTransform());
    }

    // Filled only now because the links point at the objects made above; screens and player may be
    // null.
    auto* links = driver->AddComponent<DataStorage::SceneLinksAdapter>();
    links->_mainCamera = camera;
    links->_canvas = screens ? screens->GetComponent<Platform::Canvas>() : nullptr;
    links->_gameRoot = &gameRoot->GetTransform();
    links->_player = player;
    links->_camrigBrain = brain;
    links->_isGameplayScene = true;
    driver->AddComponent<IMotionFeature>();
    // Added last, so the controller finds the links filled and its sibling components already on
    // the driver.
    driver->AddComponent<CoverModeController>();
  });
}

}  // namespace Game
