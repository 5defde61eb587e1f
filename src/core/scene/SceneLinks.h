#pragma once
// References to the current scene's key objects (none owned), filled at
// scene start from the scene's SceneLinksAdapter and cleared at its end.
// Component references read as null once their object is gone.
#include <memory>

#include "core/events/GameEvent.h"
#include "core/events/Handler.h"
#include "core/scene/SceneCameras.h"
#include "core/scene/TransformHandle.h"
#include "core/types/LevelType.h"
#include "platform/animation/Animator.h"
#include "platform/camera/CameraBrain.h"
#include "platform/engine/Object.h"
#include "platform/render/Render.h"
#include "platform/ui/Canvas.h"

namespace Game {
class Player;
class WeaponHolder;
class CoverPatternController;
class HelicopterCameraSpring;
class CoroutineComponent;
class CamerasReadyEvent;
}  // namespace Game

namespace Game::DataStorage {

class SceneLinks final : public HandlerOwner {
 public:
  // Cover-mode links; the five scene references are set together by Init
  // once the cover camera set and level exist.
  class CoverModeSceneLinks final {
   public:
    explicit CoverModeSceneLinks(Platform::CameraBrain* brain) : _camrigBrain(brain) {}
    void Init(SceneCameras* cameras, Platform::Transform* helicopterParent, Platform::Transform* mainCameraParent,
              Platform::Component* pattern, Platform::Component* spring);

    Platform::Handle<SceneCameras> SceneCamerasSet;
    TransformHandle HelicopterParent;
    TransformHandle MainCameraParent;
    // The level root; null once it is gone. Cover code, which knows the
    // class, reads it (the cast needs the complete type).
    template <typename T = CoverPatternController>
    [[nodiscard]] T* PatternController() const {
      return static_cast<T*>(_patternController.GetAlive());
    }
    // The helicopter's camera spring; null once it is gone.
    template <typename T = HelicopterCameraSpring>
    [[nodiscard]] T* CameraSpring() const {
      return static_cast<T*>(_cameraSpring.GetAlive());
    }
    [[nodiscard]] Platform::CameraBrain* CamrigBrain() const { return _camrigBrain.GetAlive(); }

   private:
    Platform::Handle<Platform::CameraBrain> _camrigBrain;
    Platform::Handle<Platform::Component> _patternController;
    Platform::Handle<Platform::Component> _cameraSpring;
  };

  static inline constexpr float kFarClip = 1000;
  static inline constexpr float kLowEffectsCoverFarClip = 75;
  // Screens up to this height / width count as 4:3-like.
  static inline constexpr float kAspect43Limit = 1.51f;
  static inline constexpr const char* kAspect43 = "Aspect43";
  [[nodiscard]] static int32_t Aspect43Id();

  // lowEffects: the performance switch of low effects (shortens the cover far clip).
  void Init(GameMode gameMode, bool lowEffects);
  void DeInit();
  void InitWeaponHolder(WeaponHolder* holder) { WeaponHolderRef = holder; }
  // "Aspect43" on the animator from the screen's shape; logs when missing.
  void InitMainCameraAnimator(Platform::Animator* animator);

  [[nodiscard]] Platform::Camera* MainCamera() const { return _mainCamera.GetAlive(); }
  TransformHandle MainCameraTransform;
  [[nodiscard]] Platform::Animator* MainCameraAnimator() const { return _mainCameraAnimator.GetAlive(); }
  TransformHandle MainCameraHolder;
  [[nodiscard]] Platform::Camera* UiCamera() const { return _uiCamera.GetAlive(); }
  [[nodiscard]] Platform::Canvas* Canvas() const { return _canvas.GetAlive(); }
  WeaponHolder* WeaponHolderRef = nullptr;
  [[nodiscard]] Platform::Animator* HelicopterAnimator() const { return _helicopterAnimator.GetAlive(); }
  // Reads as null once the player's object is gone.
  Platform::Handle<Player> PlayerRef;
  TransformHandle GameRoot;
  [[nodiscard]] CoroutineComponent* CoroutineHolder() const;
  [[nodiscard]] CoverModeSceneLinks* Cover() const { return _cover.get(); }

  void SetMainCamera(Platform::Camera* camera) { _mainCamera = camera; }
  void SetMainCameraAnimator(Platform::Animator* animator) { _mainCameraAnimator = animator; }

 private:
  void OnCamerasReady(const CamerasReadyEvent& event);

  Platform::Handle<Platform::Camera> _mainCamera;
  Platform::Handle<Platform::Animator> _mainCameraAnimator;
  Platform::Handle<Platform::Camera> _uiCamera;
  Platform::Handle<Platform::Canvas> _canvas;
  Platform::Handle<Platform::Animator> _helicopterAnimator;
  Platform::Handle<Platform::Component> _coroutineHolder;
  std::unique_ptr<CoverModeSceneLinks> _cover;
};

}  // namespace Game::DataStorage
