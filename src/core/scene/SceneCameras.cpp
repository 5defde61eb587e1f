/*
 * Puts the given camera and the helicopter under the menu rig's objects, and later switches the
 * rig off, passing over anything already gone.
 */
#include "core/scene/SceneCameras.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Game {

void SceneCameras::StartMenuCamera(Platform::Transform* cameraTransform) {
  Platform::GameObject* content = menuCameraAnimatorContent.GetAlive();
  if (cameraTransform && content) cameraTransform->SetParent(&content->GetTransform(), false);
  // Independent of the camera's move: the helicopter is attached even if that one was skipped.
  Platform::GameObject* root = menuHelicopterRoot.GetAlive();
  if (Platform::GameObject* heli = helicopter.GetAlive(); heli && root) heli->GetTransform().SetParent(&root->GetTransform(), false);
}

void SceneCameras::StopMenuCamera() {
  if (Platform::GameObject* rig = menuCamera.GetAlive()) rig->SetActive(false);
}

}  // namespace Game
