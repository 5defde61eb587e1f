/*
 * Zooms the cover view by writing one field of view to several cameras. Awake waits for the camera
 * set event, whose handler takes the cabin camera and builds the default updater. From then on
 * Update asks the current updater for an angle each frame, once the game has started, and copies
 * it to the cameras.
 */
#include "cover/camera/CoverModeCameraZoom.h"

#include "core/events/CamerasReadyEvent.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/scene/Data.h"
#include "core/services/LevelServices.h"
#include "cover/camera/DefaultFovUpdater.h"
#include "cover/services/CoverModeLevelServices.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/Log.h"
#include "platform/render/Render.h"

namespace Game {

CoverModeCameraZoom::~CoverModeCameraZoom() = default;

Platform::VirtualCamera* CoverModeCameraZoom::Camera() const { return _camera.GetAlive(); }

void CoverModeCameraZoom::Awake() {
  _listening = true;
  GlobalEventDispatcher::Instance().AddListener(*this, &CoverModeCameraZoom::OnCamerasReady);
}

void CoverModeCameraZoom::StopListening() {
  // Both the event handler and OnDestroy come here; the flag makes the listener be removed once.
  if (!_listening) return;
  _listening = false;
  GlobalEventDispatcher::Instance().RemoveListener(*this, &CoverModeCameraZoom::OnCamerasReady);
}

void CoverModeCameraZoom::OnCamerasReady(const CamerasReadyEvent& e) {
  // Listening ends before the set is checked, so only the first set counts: if it lacks a cabin
  // camera, a later event is not heard.
  StopListening();
  SceneCameras* cameras = e.Cameras.GetAlive();
  Platform::VirtualCamera* cabin = cameras ? cameras->cabinCamera.GetAlive() : nullptr;
  if (!cabin) {
    Platform::Log::Error("CoverModeCameraZoom: the camera set has no cabin camera; the view is not zoomed");
    return;
  }
  _camera = cabin;
  // The angle is read before Update can write to this camera, as there is no default updater yet,
  // so it serves as the unzoomed base. From 60 degrees the minimum below becomes 51.
  _initialFoV = cabin->fieldOfView;
  CoverModeLevelServices* cover = LevelServices::Cover();
  _defaultUpdater =
      std::make_shared<DefaultFovUpdater>(_initialFoV, kMinFoVShare * _initialFoV, cover ? cover->TimeManager() : nullptr);
  // This replaces an updater put in before the cameras were ready.
  _fovUpdater = _defaultUpdater;
}

void CoverModeCameraZoom::Update() {
  if (!DataStorage::Data::LevelState().GameStarted || !_fovUpdater) return;
  Platform::VirtualCamera* cabin = _camera.GetAlive();
  if (!cabin) return;
  const float fov = _fovUpdater->UpdateCameraFov();
  cabin->fieldOfView = fov;
  if (Platform::Camera* main = DataStorage::Data::SceneLinks().MainCamera()) main->fieldOfView = fov;
  // The brain lends the main camera its live camera's lens once a late frame:
  // that lens is zoomed too, or the view (and the taps cast through it) would
  // flip between the two within a frame.
  DataStorage::SceneLinks::CoverModeSceneLinks* cover = DataStorage::Data::SceneLinks().Cover();
  // The live camera is written only if it is not the cabin camera, which already has the new
  // angle.
  if (Platform::CameraBrain* brain = cover ? cover->CamrigBrain() : nullptr)
    if (Platform::VirtualCamera* live = brain->ActiveVirtualCamera(); live && live != cabin) live->fieldOfView = fov;
}

void CoverModeCameraZoom::OnDestroy() { StopListening(); }

}  // namespace Game
