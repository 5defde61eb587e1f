/*
 * Fills one table of makers and hands it to core, which can then create the game's level services
 * without depending on their classes. The mode-dependent makers defer to ModeServicesFabric, and
 * the others create a fixed type. Nothing is created here: each lambda does its work when it is
 * called.
 */
#include "flow/level/GameServiceFactories.h"

#include "chunks/flow/CurveProgress.h"
#include "core/services/LevelServiceFactories.h"
#include "cover/services/CoverModeLevelServices.h"
#include "cover/services/CoverMotionService.h"
#include "flow/level/LevelConfigWrapper.h"
#include "flow/level/ModeServicesFabric.h"
#include "flow/level/PauseLogic.h"
#include "meta/boosters/BoosterManager.h"
#include "shooting/camera/CameraTransformManager.h"
#include "shooting/input/TouchController.h"

namespace Game {

void InstallGameServiceFactories() {
  LevelServiceFactories make;
  make.cameraMover = [](GameMode mode, Platform::Transform& rig) -> std::unique_ptr<ILevelService> {
    return ModeServicesFabric::GetCameraTransformManager(mode, rig);
  };
  make.boosterManager = [] { return std::make_unique<BoosterManager>(); };
  make.touchInput = [] { return std::make_unique<TouchController>(); };
  make.coverServices = [] { return std::make_unique<CoverModeLevelServices>(); };
  // Unlike its neighbours this entry makes no object; it acts on the pause state directly.
  make.resumeGame = [] { PauseLogic::ResumeGame(); };
  make.curveProgress = [](GameMode mode) -> std::unique_ptr<IPatternProgress> {
    return ModeServicesFabric::GetCurveProgress(mode);
  };
  make.coverMotion = [] { return std::make_unique<CoverMotionService>(); };
  // The table is moved away, so each entry must be set before this call.
  LevelServiceFactories::Install(std::move(make));
  InstallLevelChoice();
}

}  // namespace Game
