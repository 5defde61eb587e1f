#include "shooting/camera/CameraRig.h"

#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/render/Render.h"
#include "shooting/camera/CameraAnimationListener.h"
#include "shooting/camera/CameraScaler.h"

namespace Game {

void RegisterCameraRigTemplate() {
  auto& registry = Platform::Registry::Instance();
  if (registry.HasTemplate(kCameraRigTemplate)) return;
  registry.RegisterTemplate(kCameraRigTemplate, [] {
    auto& engine = Platform::Engine::Current();
    Platform::GameObject* root = engine.CreateGameObject("CameraRig");
    Platform::GameObject* holder = engine.CreateGameObject("CameraHolder", &root->GetTransform());
    holder->AddComponent<Platform::Animator>();
    holder->AddComponent<CameraAnimationListener>();
    Platform::GameObject* parent = engine.CreateGameObject("CameraParent", &holder->GetTransform());
    Platform::GameObject* camera = engine.CreateGameObject("Main Camera", &parent->GetTransform());
    camera->SetTag("MainCamera");
    camera->AddComponent<Platform::Camera>();
    camera->AddComponent<CameraScaler>();
    return root;
  });
}

}  // namespace Game
