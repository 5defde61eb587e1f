/*
 * Decides which patterns a level is built from and which type it has, using the levels asset,
 * per-level overrides, debug switches, the event state and the stored stage plan. A single lazily
 * created instance loads the asset once, and small adapters let core and the analytics ask it
 * without knowing the class. GetPatterns can also switch the current world, which
 * ClearOverrideWorld later undoes. Cover levels depend on the cover scene being registered;
 * without it they fall back to classic play in both the type and the patterns.
 */
#include "flow/level/LevelConfigWrapper.h"

#include <utility>

#include "core/configs/OverriddenLevelsConfig.h"
#include "core/data/Var.h"
#include "core/levels/StagePosition.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/scene/Data.h"
#include "core/settings/GlobalSettings.h"
#include "flow/level/LevelSceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scenes.h"
#include "meta/events/EventUtils.h"
#include "services/analytics/AnalyticsQueries.h"

namespace Game {

using Configs::RemoteConfigWrapper;

namespace {

// A function-local static is created on first use, so it does not depend on the initialization
// order of other globals.
std::unique_ptr<LevelConfigWrapper>& Slot() {
  static std::unique_ptr<LevelConfigWrapper> instance;
  return instance;
}

// Core asks through this, so a query never forces the asset to load before
// there is an engine to load it from.
class LevelConfigChoice final : public ILevelChoice {
 public:
  LevelType GetLevelType(int32_t level, bool isPrev) override {
    return LevelConfigWrapper::Instance().GetLevelType(level, isPrev);
  }
  std::shared_ptr<const TutorialPatternsConfig> GetTutorialLevel(int32_t level) override {
    return LevelConfigWrapper::Instance().GetTutorialLevel(level);
  }
};

std::string CurrentWorldId() {
  const auto& world = DataStorage::Data::LevelState().World();
  return world ? world->Id : std::string{};
}

}  // namespace

// Looks the instance up on each query instead of keeping a reference, so it goes on working after
// ResetForTests.
class AnalyticsLevelTypes final : public Analytics::ILevelTypeQuery {
 public:
  LevelType GetLevelType(int level, bool isPrev) override {
    return LevelConfigWrapper::Instance().GetLevelType(level, isPrev);
  }
};

void LevelConfigWrapper::InstallAnalyticsQuery() {
  // Static because only its address is handed over; a local object would be gone after the return.
  static AnalyticsLevelTypes query;
  Analytics::AnalyticsQueries::InstallLevelTypeQuery(&query);
}

void InstallLevelChoice() {
  static LevelConfigChoice choice;
  LevelChoice::Install(&choice);
}

LevelConfigWrapper& LevelConfigWrapper::Instance() {
  auto& slot = Slot();
  if (!slot) slot.reset(new LevelConfigWrapper());
  return *slot;
}

// References obtained from Instance() dangle after this; the next call creates a new instance and
// loads the asset again.
void LevelConfigWrapper::ResetForTests() { Slot().reset(); }

LevelConfigWrapper::LevelConfigWrapper() { LoadLevelConfig(); }

void LevelConfigWrapper::LoadLevelConfig() {
  // A plain asset name: the settings hub refuses one that would leave the folder.
  const std::string path = kFolder + GlobalSettings::LevelConfigPath();
  Platform::Log::Info("LevelConfigWrapper: levels configuration {}", path);
  if (!Platform::Engine::Exists()) {
    Platform::Log::Error("LevelConfigWrapper: no engine to load {} from", path);
    // Leaves the asset null, as a failed load does. The readers check for that and answer with no
    // patterns or no tutorial levels.
    return;
  }
  try {
    _levelsConfig = Platform::Engine::Current().GetResources().Load<Configs::LevelsConfig>(path);
  } catch (const std::exception& e) {
    Platform::Log::Error("LevelConfigWrapper: {} is unreadable: {}", path, e.what());
  }
  if (!_levelsConfig) Platform::Log::Error("LevelConfigWrapper: {} is missing", path);
}

int32_t LevelConfigWrapper::GetTutorialPatternsCount() const {
  if (!_levelsConfig) return 0;
  int32_t count = 0;
  for (size_t i = 0; i < _levelsConfig->TutorialLevels.size(); ++i)
    if (GlobalSettings::IsAllowedTutorialLevel(static_cast<int>(i))) ++count;
  return count;
}

// Levels count from 1 over the allowed entries only: when the second of three entries is not
// allowed, level 2 gives the third. Zero, negative and too large levels give null.
std::shared_ptr<const TutorialPatternsConfig> LevelConfigWrapper::GetTutorialLevel(int32_t level) {
  if (!_levelsConfig) return nullptr;
  int32_t number = 0;
  const auto& entries = _levelsConfig->TutorialLevels;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!GlobalSettings::IsAllowedTutorialLevel(static_cast<int>(i))) continue;
    // Points at the entry but shares ownership of the whole asset, so the entry stays valid as
    // long as the caller holds it.
    if (++number == level) return {_levelsConfig, &entries[i]};
  }
  return nullptr;
}

// The first source that applies wins: event play, the custom debug level, a per-level override, a
// tutorial level, then the random configuration. The call may change the stored world, so it is
// more than a query.
std::optional<LevelPatterns> LevelConfigWrapper::GetPatterns(int32_t level) {
  if (Var::IsEventPlayActive) {
    if (!_levelsConfig) return std::nullopt;
    return LevelPatterns{std::shared_ptr<const EventPatternsConfig>(_levelsConfig, &_levelsConfig->EventLevels)};
  }
  if (GlobalSettings::Switches.CustomLevel)
    return LevelPatterns{std::shared_ptr<const TutorialPatternsConfig>(GlobalSettings::Switches.CustomLevel)};

  const std::string current = CurrentWorldId();
  std::shared_ptr<const TutorialPatternsConfig> overridden =
      Configs::OverriddenLevelsConfig::Instance().GetPatternsConfig(level);
  // A cover level played as classic takes the classic patterns, in the classic world.
  if (overridden && overridden->GetLevelType() == LevelType::CoverMode && !CoverLevelsPlayable()) overridden = nullptr;
  if (overridden) {
    if (overridden->World() == current) return LevelPatterns{overridden};
    // An override that names another world takes the level there.
    if (!overridden->World().empty()) {
      OverrideWorld(overridden->World());
      return LevelPatterns{overridden};
    }
    // An override without a world fits the current one, except in the cottages world, where it is
    // dropped and the tutorial or random patterns are used.
    if (current != Configs::WorldsConfig::WorldId::Cottages) return LevelPatterns{overridden};
  }
  if (auto tutorial = GetTutorialLevel(level)) return LevelPatterns{tutorial};
  if (!_levelsConfig) return std::nullopt;
  if (CottageOverrideLevels::IsLevelCottageOverridden(level)) OverrideWorld(Configs::WorldsConfig::WorldId::Cottages);
  return LevelPatterns{std::shared_ptr<const RandomPatternsConfig>(_levelsConfig, &_levelsConfig->RandomLevels)};
}

void LevelConfigWrapper::OverrideWorld(const std::string& world) {
  // Already there (asked twice in one play): saving again would lose the world to go back to.
  if (Var::CurrentWorld() == world) return;
  // The old world must be saved before it is replaced. Going from world A to B stores A as the one
  // to return to, and the scene data is refreshed last so that it sees B.
  Var::SetPrevOverrideWorld(Var::CurrentWorld());
  Var::SetCurrentWorld(world);
  DataStorage::Data::LevelState().UpdateWorld();
}

bool LevelConfigWrapper::CoverLevelsPlayable() {
  return Platform::Registry::Instance().FindScene(LevelSceneLoader::kCoverScene) != nullptr;
}

LevelType LevelConfigWrapper::GetLevelType(int32_t level, bool isPrev) {
  const LevelType type = PlannedLevelType(level, isPrev);
  if (type != LevelType::CoverMode || CoverLevelsPlayable()) return type;
  // The exchange returns the old flag and sets it, so the warning appears once per instance
  // however often the type is asked.
  if (!std::exchange(_coverAsClassicLogged, true))
    Platform::Log::Warning("LevelConfigWrapper: level {} is a cover level, but no \"{}\" scene exists; cover levels "
                           "are played as classic levels",
                           level, LevelSceneLoader::kCoverScene);
  return LevelType::Simple;
}

// The type before the check for the cover scene. The order matters: switched-off boss levels beat
// even the debug cover index, which beats an active event, then come overrides, tutorial levels
// and the stored plan. The isPrev flag matters only for events.
LevelType LevelConfigWrapper::PlannedLevelType(int32_t level, bool isPrev) {
  if (!RemoteConfigWrapper::BossLevelsEnabled()) return LevelType::Simple;
  if (DataStorage::Data::Preferences().DebugCoverLevelIndex() >= 0) return LevelType::CoverMode;
  if (Meta::EventUtils::IsActiveCurrentEvent()) {
    // An event level is a cover level when its first chunk type is a cover group.
    const auto types =
        isPrev ? Meta::EventUtils::GetPrevLevelChunksType() : Meta::EventUtils::GetCurrentLevelChunksType();
    const bool cover = _levelsConfig && !types.empty() && _levelsConfig->EventLevels.IsCover(types.front());
    return cover ? LevelType::CoverMode : LevelType::Simple;
  }

  if (auto overridden = Configs::OverriddenLevelsConfig::Instance().GetPatternsConfig(level))
    return overridden->GetLevelType();
  if (auto tutorial = GetTutorialLevel(level)) return tutorial->GetLevelType();

  const std::vector<LevelType> plan = Var::StageStructure();
  const int32_t p = Stage::Position(level);
  // Positions count from 0: a plan of 5 entries covers 0 to 4, and position 5 is played as Simple
  // instead of reading past the end.
  if (p >= static_cast<int32_t>(plan.size())) {
    Platform::Log::Warning("GetLevelType: level {} is at stage position {}, beyond the stored plan of {}; Simple",
                           level, p, plan.size());
    return LevelType::Simple;
  }
  LevelType type = plan[static_cast<size_t>(p)];
  // This switch affects only cover levels from the stored plan; those set by an override, a
  // tutorial entry or an event have already returned above.
  if (type == LevelType::CoverMode && !RemoteConfigWrapper::CoverModeGenerateRandomLevels()) return LevelType::Simple;
  return type;
}

// Cover levels are presented as hostage levels, so the result is for display and must not decide
// how a level is played.
LevelType LevelConfigWrapper::GetVisualLevelType(int32_t level) {
  LevelType type = GetLevelType(level, false);
  return type == LevelType::CoverMode ? LevelType::Hostage : type;
}

void LevelConfigWrapper::ClearOverrideWorld() {
  std::string prev = Var::PrevOverrideWorld();
  // An empty value means no override is active, so calling this twice, or without an override,
  // changes nothing.
  if (prev.empty()) return;
  Var::SetCurrentWorld(prev);
  // Cleared so that a later call cannot bring back this world again after the player has moved on.
  Var::SetPrevOverrideWorld("");
  DataStorage::Data::LevelState().UpdateWorld();
}

}  // namespace Game
