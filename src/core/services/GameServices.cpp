#include "core/services/GameServices.h"

#include <cassert>
#include <memory>

#include "chunks/flow/CurveProgress.h"
#include "core/scene/Data.h"
#include "core/services/IMotionService.h"
#include "cover/services/CoverMotionService.h"
#include "flow/level/ModeServicesFabric.h"
#include "platform/engine/Log.h"

namespace Game {

namespace {
struct Instance {
  std::unique_ptr<Game::CurveProgress> curveProgress;
  std::unique_ptr<IMotionService> motion;
};
std::unique_ptr<Instance> g_instance;
}  // namespace

void GameServices::Init() {
  if (g_instance) {
    Platform::Log::Warning("GameServices: Init during a round; the old round's services are torn down first");
    DeInit();
  }
  g_instance = std::make_unique<Instance>();
  const GameMode mode = DataStorage::Data::LevelState().Mode;
  g_instance->curveProgress = ModeServicesFabric::GetCurveProgress(mode);
  if (mode == GameMode::Cover) g_instance->motion = std::make_unique<CoverMotionService>();
  else g_instance->motion = std::make_unique<MotionService>();
  g_instance->motion->Init();
}

void GameServices::Update() {
  if (g_instance) g_instance->curveProgress->Update();
}

void GameServices::DeInit() {
  if (!g_instance) return;
  g_instance->curveProgress.reset();
  g_instance->motion->DeInit();
  g_instance->motion.reset();
  g_instance.reset();
}

bool GameServices::IsActive() noexcept { return g_instance != nullptr; }

CurveProgress& GameServices::CurveProgress() {
  assert(g_instance && "GameServices used outside a round");
  return *g_instance->curveProgress;
}

IMotionService& GameServices::Motion() {
  assert(g_instance && "GameServices used outside a round");
  return *g_instance->motion;
}

}  // namespace Game
