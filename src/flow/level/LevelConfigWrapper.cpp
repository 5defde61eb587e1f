#include "flow/level/LevelConfigWrapper.h"

#include "core/configs/OverriddenLevelsConfig.h"
#include "core/data/Var.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/scene/Data.h"
#include "core/settings/GlobalSettings.h"
#include "meta/events/EventUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "services/analytics/AnalyticsQueries.h"

namespace Game {

namespace {
std::unique_ptr<LevelConfigWrapper>& Slot() {
  static std::unique_ptr<LevelConfigWrapper> instance;
  return instance;
}

class AnalyticsLevelTypes final : public Analytics::ILevelTypeQuery {
 public:
  LevelType GetLevelType(int level, bool isPrev) override {
    return LevelConfigWrapper::Instance().GetLevelType(level, isPrev);
  }
};
}  // namespace

LevelConfigWrapper& LevelConfigWrapper::Instance() {
  auto& slot = Slot();
  if (!slot) slot.reset(new LevelConfigWrapper());
  return *slot;
}

void LevelConfigWrapper::InstallAnalyticsQuery() {
  static AnalyticsLevelTypes query;
  Analytics::AnalyticsQueries::InstallLevelTypeQuery(&query);
}

LevelConfigWrapper::LevelConfigWrapper() {
  const std::string path = "Configs/Levels/" + GlobalSettings::LevelConfigPath();
  Platform::Log::Info("LevelConfigWrapper: {}", path);
  if (!Platform::Engine::Exists()) {
    Platform::Log::Error("LevelConfigWrapper: no engine to load {} from; no tutorial levels", path);
    return;
  }
  if (auto config = Platform::Engine::Current().GetResources().Load<Configs::LevelsConfig>(path))
    _levelsConfig = *config;
  else
    Platform::Log::Error("LevelConfigWrapper: {} is missing or not a levels configuration", path);
}

int LevelConfigWrapper::GetTutorialPatternsCount() const {
  int count = 0;
  for (size_t i = 0; i < _levelsConfig.TutorialLevels.size(); ++i)
    count += GlobalSettings::IsAllowedTutorialLevel(static_cast<int>(i)) ? 1 : 0;
  return count;
}

const TutorialPatternsConfig* LevelConfigWrapper::GetTutorialLevel(int level) const {
  int number = 0;
  for (size_t i = 0; i < _levelsConfig.TutorialLevels.size(); ++i) {
    if (!GlobalSettings::IsAllowedTutorialLevel(static_cast<int>(i))) continue;
    if (++number == level) return &_levelsConfig.TutorialLevels[i];
  }
  return nullptr;
}

int LevelConfigWrapper::StagePosition(int level, int levelsOnStage) {
  if (levelsOnStage <= 0) return 0;
  const int p = level % levelsOnStage - 1;
  return p < 0 ? levelsOnStage - 1 : p;
}

LevelType LevelConfigWrapper::GetLevelType(int level, bool isPrev) const {
  using Configs::RemoteConfigWrapper;
  if (!RemoteConfigWrapper::BossLevelsEnabled()) return LevelType::Simple;
  if (DataStorage::Data::Preferences().DebugCoverLevelIndex() >= 0) return LevelType::CoverMode;
  if (Meta::EventUtils::IsActiveCurrentEvent()) {
    // An event level is a cover level when its first chunk type is a cover group.
    const auto types =
        isPrev ? Meta::EventUtils::GetPrevLevelChunksType() : Meta::EventUtils::GetCurrentLevelChunksType();
    const bool cover = !types.empty() && _levelsConfig.EventLevels.IsCover(types.front());
    return cover ? LevelType::CoverMode : LevelType::Simple;
  }
  if (auto overridden = Configs::OverriddenLevelsConfig::Instance().GetPatternsConfig(level))
    return overridden->GetLevelType();
  if (const TutorialPatternsConfig* tutorial = GetTutorialLevel(level)) return tutorial->GetLevelType();
  const std::vector<LevelType> structure = Var::StageStructure();
  const int p = StagePosition(level, RemoteConfigWrapper::LevelsOnStage());
  if (p >= static_cast<int>(structure.size())) {
    Platform::Log::Error("LevelConfigWrapper: level {} sits at stage position {}, beyond the stored {} entries; Simple",
                         level, p, structure.size());
    return LevelType::Simple;
  }
  const LevelType type = structure[static_cast<size_t>(p)];
  if (type == LevelType::CoverMode)
    return RemoteConfigWrapper::CoverModeGenerateRandomLevels() ? LevelType::CoverMode : LevelType::Simple;
  return type;
}

void LevelConfigWrapper::ResetForTests() {
  Slot().reset();
}

}  // namespace Game
