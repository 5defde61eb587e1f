/*
 * Copies the scene's key objects from its SceneLinksAdapter and prepares the main camera for the
 * level's mode. Outside cover mode the camera's animator is looked up at once, on the camera's
 * grandparent; in cover mode it is left to the first CamerasReadyEvent. DeInit empties the scene
 * references, so readers between scenes get null.
 */
#include "core/scene/SceneLinks.h"

#include "core/events/CamerasReadyEvent.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/scene/CoroutineComponent.h"
#include "core/scene/SceneLinksAdapter.h"
#include "core/scene/SceneCameras.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

#include <algorithm>

namespace Game::DataStorage {
namespace Log = Platform::Log;

int32_t SceneLinks::Aspect43Id() {
  static const int32_t id = Platform::Animator::StringToHash(kAspect43);
  return id;
}

// The pattern and spring are kept as plain components and the typed getters cast them back without
// a check, so the caller must pass objects of exactly those classes or of types derived from them.
void SceneLinks::CoverModeSceneLinks::Init(SceneCameras* cameras, Platform::Transform* helicopterParent,
                                           Platform::Transform* mainCameraParent, Platform::Component* pattern,
                                           Platform::Component* spring) {
  SceneCamerasSet = cameras;
  HelicopterParent = helicopterParent;
  MainCameraParent = mainCameraParent;
  _patternController = pattern;
  _cameraSpring = spring;
}

CoroutineComponent* SceneLinks::CoroutineHolder() const {
  return dynamic_cast<CoroutineComponent*>(_coroutineHolder.GetAlive());
}

void SceneLinks::Init(GameMode gameMode, bool lowEffects) {
  auto& engine = Platform::Engine::Current();
  auto* adapter = engine.FindObjectOfType<SceneLinksAdapter>();
  if (!adapter) {
    Log::Error("SceneLinksAdapter not found on scene");
    // Leaves before any link is set, host object created or listener added.
    return;
  }
  _mainCamera = adapter->_mainCamera;
  Platform::Camera* camera = _mainCamera.GetAlive();
  MainCameraTransform = camera ? &camera->GetTransform() : nullptr;
  _uiCamera = adapter->_uiCamera;
  _canvas = adapter->_canvas;
  _helicopterAnimator = adapter->_helicopterAnimator;
  PlayerRef = adapter->_player;
  GameRoot = adapter->_gameRoot;

  Platform::GameObject* host = engine.CreateGameObject("CoroutineObject");
  _coroutineHolder = host->AddComponent<CoroutineComponent>();

  // Other scenes get the references and the coroutine host, but no far clip, holder, animator or
  // listener.
  if (!adapter->_isGameplayScene) return;
  Platform::Transform* cameraParent = MainCameraTransform ? MainCameraTransform->Parent() : nullptr;
  if (gameMode == GameMode::Cover) {
    if (camera) camera->farClip = lowEffects ? kLowEffectsCoverFarClip : kFarClip;
    MainCameraHolder = cameraParent;
    // Only the camera brain is known now; the other cover links stay null until the cover links'
    // own Init.
    _cover = std::make_unique<CoverModeSceneLinks>(adapter->_camrigBrain.GetAlive());
  } else {
    if (camera) camera->farClip = kFarClip;
    // The holder is one level higher than in cover mode, and it is the object expected to carry
    // the animator.
    MainCameraHolder = cameraParent ? cameraParent->Parent() : nullptr;
    InitMainCameraAnimator(MainCameraHolder ? MainCameraHolder->GetGameObject().GetComponent<Platform::Animator>()
                                            : nullptr);
  }
  // Once per scene, however often Init runs; the bus is cleared at scene end.
  auto& bus = GlobalEventDispatcher::Instance();
  bus.RemoveListener(*this, &SceneLinks::OnCamerasReady);
  bus.AddListener(*this, &SceneLinks::OnCamerasReady);
}

void SceneLinks::InitMainCameraAnimator(Platform::Animator* animator) {
  if (!animator) {
    Log::Error("MainCameraAnimator not found on scene");
    return;
  }
  _mainCameraAnimator = animator;
  const auto& input = Platform::Engine::Current().GetInput();
  // Height over width, so wide screens give small values: 1920 x 1080 gives 0.56 and 768 x 1024
  // gives 1.33, both setting the flag, while 1080 x 1920 gives 1.78 and clears it. The lower bound
  // of 1 avoids dividing by a zero width.
  const float ratio = static_cast<float>(input.ScreenHeight()) / static_cast<float>(std::max(1, input.ScreenWidth()));
  animator->SetBool(Aspect43Id(), ratio <= kAspect43Limit, kAspect43);
}

void SceneLinks::OnCamerasReady(const CamerasReadyEvent& event) {
  // Only the first event after Init counts. If it brings no animator, the one already held is kept
  // and the absence is logged.
  GlobalEventDispatcher::Instance().RemoveListener(*this, &SceneLinks::OnCamerasReady);
  SceneCameras* cameras = event.Cameras.GetAlive();
  InitMainCameraAnimator(cameras ? cameras->menuCameraAnimator.GetAlive() : nullptr);
}

void SceneLinks::DeInit() {
  _cover.reset();
  _mainCamera.Reset();
  MainCameraTransform = nullptr;
  _mainCameraAnimator.Reset();
  MainCameraHolder = nullptr;
  _uiCamera.Reset();
  _canvas.Reset();
  // A raw pointer, which unlike the handles does not turn null when its object goes, so it has to
  // be cleared here.
  WeaponHolderRef = nullptr;
  _helicopterAnimator.Reset();
  PlayerRef.Reset();
  GameRoot = nullptr;
}

}  // namespace Game::DataStorage
