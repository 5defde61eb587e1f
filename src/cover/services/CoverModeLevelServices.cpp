/*
 * Brings the cover-mode services of a level up and down as a pair. Init finds the time manager on
 * the game root, then starts the explosion lights, the bookings and the shooting hooks; a missing
 * manager is logged and the rest still starts.
 */
#include "cover/services/CoverModeLevelServices.h"

#include "core/scene/Data.h"
#include "cover/reach/BookingManager.h"
#include "cover/services/ExplosionLightService.h"
#include "cover/shooting/CoverShootingHooks.h"
#include "cover/time/CoverModeTimeManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace Game {

// Defined here because the unique_ptr needs the complete ExplosionLightService, which the header
// only declares.
CoverModeLevelServices::CoverModeLevelServices() = default;
CoverModeLevelServices::~CoverModeLevelServices() = default;

CoverModeTimeManager* CoverModeLevelServices::TimeManager() const { return _timeManager.GetAlive(); }

void CoverModeLevelServices::Init() {
  Platform::Transform* root = DataStorage::Data::SceneLinks().GameRoot;
  CoverModeTimeManager* manager = root ? root->GetGameObject().GetComponent<CoverModeTimeManager>() : nullptr;
  if (manager) {
    manager->Init();
    _timeManager = manager;
  } else {
    Platform::Log::Error("CoverModeLevelServices: no CoverModeTimeManager on the game root");
  }
  _explosionLight = std::make_unique<ExplosionLightService>();
  _explosionLight->Init();
  BookingManager::Instance().Init();
  InstallCoverShootingHooks();
}

void CoverModeLevelServices::DeInit() {
  // The manager belongs to the scene and may already be destroyed, hence the check through the
  // handle.
  if (CoverModeTimeManager* manager = _timeManager.GetAlive()) {
    manager->DeInit();
  }
  _timeManager.Reset();
  if (_explosionLight) _explosionLight->DeInit();
  _explosionLight.reset();
  BookingManager::DeInit();
  RemoveCoverShootingHooks();
}

}  // namespace Game
