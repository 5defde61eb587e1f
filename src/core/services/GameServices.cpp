/*
 * Holds the services of one round in a single heap object whose presence is what "a round is
 * running" means. Init builds the chunk progress, then the motion service; Update ticks only the
 * progress; DeInit tears both down and drops the object. The plain Init gets its progress from the
 * installed maker and hands it to the other overload, which does the rest.
 */
#include "core/services/GameServices.h"

#include <cassert>
#include <memory>

#include "core/scene/Data.h"
#include "core/services/IMotionService.h"
#include "core/services/LevelServiceFactories.h"
#include "platform/engine/Log.h"

namespace Game {

namespace {
struct Instance {
  std::unique_ptr<IPatternProgress> curveProgress;
  std::unique_ptr<IMotionService> motion;
};
std::unique_ptr<Instance> g_instance;
}  // namespace

void GameServices::Init() {
  const GameMode mode = DataStorage::Data::LevelState().Mode;
  const LevelServiceFactories& make = LevelServiceFactories::Installed();
  std::unique_ptr<IPatternProgress> progress;
  if (make.curveProgress) progress = make.curveProgress(mode);
  else Platform::Log::Error("GameServices: no chunk progress installed; the round runs without it");
  Init(std::move(progress));
}

void GameServices::Init(std::unique_ptr<IPatternProgress> progress) {
  // A second Init does not leak the old round: its motion still gets its DeInit.
  if (g_instance) {
    Platform::Log::Warning("GameServices: Init during a round; the old round's services are torn down first");
    DeInit();
  }
  g_instance = std::make_unique<Instance>();
  g_instance->curveProgress = std::move(progress);
  const GameMode mode = DataStorage::Data::LevelState().Mode;
  const LevelServiceFactories& make = LevelServiceFactories::Installed();
  if (mode == GameMode::Cover && make.coverMotion) g_instance->motion = make.coverMotion();
  if (mode == GameMode::Cover && !make.coverMotion)
    Platform::Log::Error("GameServices: no cover motion installed; the round uses the classic motion");
  // Also covers a cover maker that returned null. From here motion is non-null, which DeInit and
  // Motion() rely on.
  if (!g_instance->motion) g_instance->motion = std::make_unique<MotionService>();
  g_instance->motion->Init();
}

void GameServices::Update() {
  if (g_instance && g_instance->curveProgress) g_instance->curveProgress->Update();
}

void GameServices::DeInit() {
  // Makes a repeated DeInit, or one without a round, harmless.
  if (!g_instance) return;
  g_instance->curveProgress.reset();
  g_instance->motion->DeInit();
  g_instance->motion.reset();
  g_instance.reset();
}

bool GameServices::IsActive() noexcept { return g_instance != nullptr; }

IPatternProgress* GameServices::Progress() noexcept {
  return g_instance ? g_instance->curveProgress.get() : nullptr;
}

float GameServices::PatternPercent() noexcept {
  const IPatternProgress* progress = Progress();
  return progress ? progress->PatternPercent() : 0.0f;
}

IMotionService& GameServices::Motion() {
  // The assert is gone under NDEBUG, so callers must check IsActive when unsure.
  assert(g_instance && "GameServices used outside a round");
  return *g_instance->motion;
}

}  // namespace Game
