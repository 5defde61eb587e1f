/*
 * Builds camera objects in code and registers them as named templates. The kill cameras are an
 * object with one animator component whose curves are set here, while the gameplay rig is a chain
 * of nested objects. Registration only stores the builders; the objects are created when a builder
 * runs.
 */
#include "shooting/camera/CameraRig.h"

#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/render/Render.h"
#include "shooting/camera/CameraAnimationListener.h"
#include "shooting/camera/CameraScaler.h"
#include "shooting/camera/CameraZoomBlend.h"
#include "shooting/camera/KillCameraAnimator.h"
#include "shooting/camera/KillEnemyCameraAnimator.h"

namespace Game {

namespace {

using Curve = Platform::AnimationCurve;

// From beside the bullet in deep slow motion to the target at normal speed.
Platform::GameObject* EnemyKillCamera(const char* name) {
  // Serves both the classic and the cover template, so a change to these curves affects both; only
  // the object's name differs.
  Platform::GameObject* go = Platform::Engine::Current().CreateGameObject(name);
  KillEnemyCameraAnimator::Curves c;
  // The arguments are start time, start value, end time and end value: forward goes from -2.5 to
  // -1.5 as time runs from 0 to 1.
  c.forward = Curve::EaseInOut(0, -2.5f, 1, -1.5f);
  c.right = Curve::EaseInOut(0, 0.8f, 1, 0.4f);
  c.target = Curve::EaseInOut(0, 0, 1, 1);
  c.timescale = Curve::EaseInOut(0, 0.1f, 1, 0.6f);
  c.timeAfterKill = 0.4f;
  go->AddComponent<KillEnemyCameraAnimator>()->SetCurves(std::move(c));
  return go;
}

// From the player's place toward the bullet and back to looking ahead.
Platform::GameObject* PlayerKillCamera() {
  Platform::GameObject* go = Platform::Engine::Current().CreateGameObject("KillCameraAnimator");
  KillCameraAnimator::Curves c;
  c.forward = Curve::EaseInOut(0, 0, 1, 0.6f);
  c.left = Curve::EaseInOut(0, 0, 1, 0.8f);
  c.lookAt = Curve::EaseInOut(0, 0, 1, 0.2f);
  // The shield curves are a second set beside the plain ones: the look-at ends at 0.6 instead of
  // 0.2, and time ends at 0.5 speed instead of 0.3.
  c.lookAtShield = Curve::EaseInOut(0, 0, 1, 0.6f);
  c.timescale = Curve::EaseInOut(0, 0.1f, 1, 0.3f);
  c.timescaleShield = Curve::EaseInOut(0, 0.15f, 1, 0.5f);
  go->AddComponent<KillCameraAnimator>()->SetCurves(std::move(c));
  return go;
}

}  // namespace

void RegisterCameraRigTemplate() {
  auto& registry = Platform::Registry::Instance();
  // Each name is tested on its own, so calling this again is harmless and a template registered
  // earlier under that name is kept.
  if (!registry.HasTemplate(KillEnemyCameraAnimator::kTemplate))
    registry.RegisterTemplate(KillEnemyCameraAnimator::kTemplate, [] { return EnemyKillCamera("KillEnemyCameraAnimator"); });
  if (!registry.HasTemplate(KillEnemyCameraAnimator::kCoverTemplate))
    registry.RegisterTemplate(KillEnemyCameraAnimator::kCoverTemplate,
                              [] { return EnemyKillCamera("KillCoverEnemyCameraAnimator"); });
  if (!registry.HasTemplate(KillCameraAnimator::kTemplate))
    registry.RegisterTemplate(KillCameraAnimator::kTemplate, PlayerKillCamera);
  if (registry.HasTemplate(kCameraRigTemplate)) return;
  registry.RegisterTemplate(kCameraRigTemplate, [] {
    auto& engine = Platform::Engine::Current();
    // Each level is a separate transform, so level travel, weapon kick and blast shake add up
    // instead of overwriting one another's position.
    Platform::GameObject* root = engine.CreateGameObject("CameraRig");
    Platform::GameObject* holder = engine.CreateGameObject("CameraHolder", &root->GetTransform());
    auto* animator = holder->AddComponent<Platform::Animator>();
    animator->LoadController(kMainCameraController);
    holder->AddComponent<CameraAnimationListener>();
    Platform::GameObject* parent = engine.CreateGameObject("CameraParent", &holder->GetTransform());
    Platform::GameObject* camera = engine.CreateGameObject("Main Camera", &parent->GetTransform());
    camera->SetTag("MainCamera");
    auto* lens = camera->AddComponent<Platform::Camera>();
    camera->AddComponent<CameraScaler>();
    // Comes last because it needs both the holder's animator and the lens, which exists only once
    // the camera at the bottom of the chain is built.
    holder->AddComponent<CameraZoomBlend>()->Setup(animator, lens);
    return root;
  });
}

}  // namespace Game
