/*
 * Registers a builder that creates the level scene's objects. Parents are made before their
 * children, and the transforms decide what moves together: the player hangs under the camera
 * parent and follows the holder's animation, while the helicopter hangs under the rig beside the
 * holder and does not. The finished parts are handed over through SceneLinksAdapter on the same
 * object that then receives the LevelController, which runs the level from there.
 */
#include "flow/game/GameplayScene.h"

#include "core/scene/SceneLinksAdapter.h"
#include "core/services/IMotionFeature.h"
#include "flow/backdrop/BackgroundSwitcher.h"
#include "flow/debug/DebugSceneHook.h"
#include "flow/game/LevelController.h"
#include "flow/level/LevelSceneLoader.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scenes.h"
#include "platform/render/Render.h"
#include "platform/ui/Canvas.h"
#include "shooting/camera/CameraAnimationListener.h"
#include "shooting/camera/CameraScaler.h"
#include "shooting/camera/CameraZoomBlend.h"
#include "shooting/player/Player.h"
#include "shooting/player/PlayerTemplate.h"
#include "skins/links/HelicopterSkinChanger.h"
#include "ui/templates/ScreenContent.h"

namespace Game {

namespace {
// The returned animator is kept by the caller, which hands it on to the zoom blend or the scene
// links.
Platform::Animator* AnimatorOn(Platform::GameObject& go, const char* controller) {
  auto* animator = go.AddComponent<Platform::Animator>();
  animator->LoadController(controller);
  return animator;
}
}  // namespace

void RegisterGameplayScene() {
  Platform::Registry::Instance().RegisterScene(LevelSceneLoader::kGameplayScene, [] {
    Platform::Engine& e = Platform::Engine::Current();
    Platform::GameObject* gameRoot = e.CreateGameObject("GameRoot");

    // The rig is placed once the level is built; the holder plays the camera's moves.
    Platform::GameObject* rig = e.CreateGameObject("CameraRig");
    Platform::GameObject* holder = e.CreateGameObject("MainCameraHolder", &rig->GetTransform());
    Platform::Animator* holderAnimator = AnimatorOn(*holder, kMainCameraAnimator);
    holder->AddComponent<CameraAnimationListener>();
    Platform::GameObject* cameraParent = e.CreateGameObject("CameraParent", &holder->GetTransform());
    cameraParent->GetTransform().SetLocalPosition(kCameraOffset);
    Platform::GameObject* cameraObject = e.CreateGameObject("Main Camera", &cameraParent->GetTransform());
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Platform::Camera>();
    cameraObject->AddComponent<CameraScaler>();
    holder->AddComponent<CameraZoomBlend>()->Setup(holderAnimator, camera);
    // The player's hands and guns move with the camera.
    Platform::GameObject* playerObject = e.Instantiate(Platform::Template{kPlayerTemplate}, &cameraParent->GetTransform());
    // The camera parent sits 1.6 above the holder and this takes 1.6 off, so the figure's origin
    // is level with the holder and its eye height meets the lens. A template that gives no object
    // leaves the player link null.
    if (playerObject) playerObject->GetTransform().SetLocalPosition({0, -kEyeHeight, 0});
    Player* player = playerObject ? playerObject->GetComponent<Player>() : nullptr;

    Platform::GameObject* helicopter = e.CreateGameObject("Helicopter", &rig->GetTransform());
    Platform::Animator* helicopterAnimator = AnimatorOn(*helicopter, kHelicopterAnimator);
    // The worn helicopter skin hangs under the animated body.
    Platform::GameObject* helicopterModel = e.CreateGameObject("Model", &helicopter->GetTransform());
    helicopter->AddComponent<Skins::HelicopterSkinChanger>()->SetModelParent(helicopterModel);

    e.CreateGameObject("Backgrounds")->AddComponent<BackgroundSwitcher>();
    Platform::GameObject* screens = e.Instantiate(Platform::Template{UI::kScreenRootTemplate});
    // Hints and streak banners are HUD: over the round's widgets, under the screens.
    if (screens) {
      // Without a HUD layer in the template the hints fall back to the screens root.
      Platform::Transform* hud = screens->GetTransform().Find(UI::kHudLayer);
      e.Instantiate(Platform::Template{UI::kGameHintsTemplate}, hud ? hud : &screens->GetTransform());
    }

    Platform::GameObject* driver = e.CreateGameObject("LevelController");
    // The links are set before LevelController is added, so its Start does not meet a half-filled
    // adapter; canvas and player may be null.
    auto* links = driver->AddComponent<DataStorage::SceneLinksAdapter>();
    links->_mainCamera = camera;
    links->_canvas = screens ? screens->GetComponent<Platform::Canvas>() : nullptr;
    links->_helicopterAnimator = helicopterAnimator;
    links->_gameRoot = &gameRoot->GetTransform();
    links->_player = player;
    links->_isGameplayScene = true;
    driver->AddComponent<IMotionFeature>();
    driver->AddComponent<LevelController>();
    // Last, so an installed callback finds the whole scene in place; with none set it does
    // nothing.
    DebugSceneHook::RunForLevelScene();
  });
}

}  // namespace Game
