/*
 * Plans a stage as one LevelType per position, where position p stands for level currentLevel + p.
 * The boss goes in first, then hard, hostage and cover levels are placed in turn, each pass
 * drawing from the positions the earlier ones left open. The finished plan is stored in Var, and
 * the bonus position is then chosen from that stored copy. StageStructureGenerator decides by a
 * stored level threshold when a new plan is due.
 */
#include "flow/stage/StageStructureManager.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>

#include "core/data/Var.h"
#include "core/levels/StagePosition.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/settings/GlobalSettings.h"
#include "meta/boosters/BoosterManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace Game {

using Configs::RemoteConfigWrapper;

namespace {

// A level `n` positions on; stored levels may stand near the top of the
// 32-bit range, where this stops.
int32_t LevelPlus(int32_t level, int64_t n) {
  // The sum is made in 64 bits before it is clamped, so INT32_MAX plus 3 stays INT32_MAX instead
  // of overflowing.
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{level} + n, INT32_MIN, INT32_MAX));
}

// The positions of [from, to) outside `blocked`, in ascending order.
std::vector<int32_t> FreePositions(int32_t from, int32_t to, const std::set<int32_t>& blocked) {
  std::vector<int32_t> out;
  for (int32_t p = from; p < to; ++p)
    if (!blocked.contains(p)) out.push_back(p);
  return out;
}

// One draw among the free positions; none (logged) when there is none.
std::optional<int32_t> Draw(const std::vector<int32_t>& free, const char* what, int32_t level) {
  if (free.empty()) {
    Platform::Log::Error("StageStructure: no free position left for a {} level in the stage of level {}", what, level);
    return std::nullopt;
  }
  return free[static_cast<size_t>(Platform::Random::Range(0, static_cast<int>(free.size())))];
}

}  // namespace

void StageStructureManager::RegenerateStageStructure(int32_t currentLevel) {
  const int32_t l = Stage::LevelsOnStage();
  // Exclusive upper end for hard and hostage draws. With 10 levels m is 8, so they use positions 1
  // to 7; position 8 stays clear of them and 9 is the boss.
  const int32_t m = l - 2;
  std::vector<LevelType> plan(static_cast<size_t>(l), LevelType::Simple);
  plan.back() = LevelType::Boss;

  const int32_t h = std::min(GlobalSettings::GetCountHardLevelsInStage(currentLevel), m / 2);
  std::set<int32_t> hardBlocked, taken;
  // With 10 levels the cap is 4 and this limit is 3. Four hard levels fit into positions 1 to 7
  // without touching only as 1, 3, 5, 7, so they are set directly; random draws could block each
  // other.
  if (h > (l - 3) / 2) {
    for (int32_t p = 1; p < m; p += 2) {
      plan[static_cast<size_t>(p)] = LevelType::Hard;
      taken.insert(p);
    }
  } else {
    for (int32_t placed = 0; placed < h; ++placed) {
      std::optional<int32_t> p = Draw(FreePositions(1, m, hardBlocked), "hard", currentLevel);
      if (!p) break;
      plan[static_cast<size_t>(*p)] = LevelType::Hard;
      // Blocking both neighbours keeps drawn hard levels apart. The taken set, which the hostage
      // pass uses, gets the position alone.
      hardBlocked.insert({*p, *p + 1, *p - 1});
      taken.insert(*p);
    }
  }

  for (int32_t n = 0; n < RemoteConfigWrapper::RandomHostageLevels(); ++n) {
    std::optional<int32_t> p = Draw(FreePositions(1, m, taken), "hostage", currentLevel);
    if (!p) break;
    taken.insert({*p, *p - 1, *p + 1});
    plan[static_cast<size_t>(*p)] = LevelType::Hostage;
  }

  if (RemoteConfigWrapper::CoverModeGenerateRandomLevels()) {
    std::set<int32_t> blocked;
    for (int32_t p = 0; p < l; ++p)
      if (plan[static_cast<size_t>(p)] != LevelType::Simple ||
          CottageOverrideLevels::IsLevelCottageOverridden(LevelPlus(currentLevel, p)))
        blocked.insert(p);
    // Asks for no more than the open positions. The inner max keeps the upper bound from falling
    // below 0, which std::clamp requires. With 10 levels, 4 of them blocked and 2 configured, n is
    // 2.
    const int32_t n =
        std::clamp(l - static_cast<int32_t>(blocked.size()), 0, std::max(0, RemoteConfigWrapper::RandomCoverLevels()));
    for (int32_t i = 0; i < n; ++i) {
      // Unlike hard and hostage levels, a cover level may take position 0 or the one just before
      // the boss.
      std::optional<int32_t> p = Draw(FreePositions(0, l - 1, blocked), "cover", currentLevel);
      if (!p) break;
      plan[static_cast<size_t>(*p)] = LevelType::CoverMode;
      blocked.insert(*p);
    }
  }

  // Has to be stored first, since GenerateBonusLevelStage reads the plan back from Var.
  Var::SetStageStructure(plan);
  GenerateBonusLevelStage();
}

std::vector<LevelType> StageStructureManager::GetCurrentStageStructure() { return Var::StageStructure(); }

void StageStructureManager::GenerateBonusLevelStage() {
  if (!RemoteConfigWrapper::BonusLevelsEnabled()) return;
  const std::vector<LevelType> plan = Var::StageStructure();
  const int32_t level = Var::CurrentLevel();
  std::vector<int32_t> candidates;
  for (int32_t p = 1; p <= static_cast<int32_t>(plan.size()) - 2; ++p) {
    // Asked for every position: the booster rule may record a delayed level.
    const bool booster = BoosterManager::IsWeaponBoosterLevel(LevelPlus(level, p));
    if (!booster && plan[static_cast<size_t>(p)] == LevelType::Simple) candidates.push_back(p);
  }
  if (candidates.empty()) {
    Platform::Log::Warning("StageStructure: no bonus position in the stage of level {}; position {} kept", level,
                           Var::BonusLevelStage());
    return;
  }
  const int r = Platform::Random::Range(0, static_cast<int>(candidates.size()) - 1);
  Var::SetBonusLevelStage(candidates[static_cast<size_t>(r)]);
}

void StageStructureGenerator::CheckRegenerateStageStructure(int32_t level) {
  if (level < Var::RegenerateStageStructureOnLevel()) return;
  StageStructureManager::RegenerateStageStructure(level);
  const int32_t l = Stage::LevelsOnStage();
  // With 10 levels per stage, level 21 gives 10 * (2 + 1) + 1 = 31. The product is 64-bit and
  // LevelPlus clamps it to the 32-bit range.
  Var::SetRegenerateStageStructureOnLevel(LevelPlus(0, int64_t{l} * (level / l + 1) + 1));
}

}  // namespace Game
