/*
 * Chooses the chunks that make up a level, with one Visit for each kind of pattern config. The
 * random, boss, event and tutorial levels are built from the ground up with the roof as the last
 * entry; an empty result means that no level could be put together. Random, boss and cover choices
 * are kept in Var as pool indices, so a restarted level can be rebuilt. Those indices are
 * positions in the pools as built here, so the order in which a pool is filtered and joined
 * matters as much as its contents.
 */
#include "chunks/patterns/GetPrefabsListVisitor.h"

#include <algorithm>

#include "core/data/PrefsCodec.h"
#include "core/data/Var.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/reports/CustomExceptionEvent.h"
#include "core/scene/Data.h"
#include "core/scene/LevelState.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/WorldsSettings.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace ChunkSaveSystem {

using Game::Var;
using Game::Configs::RemoteConfigWrapper;

// Static, so the baskets outlive a single visitor and carry their state from one level choice to
// the next until ResetBaskets clears them.
PatternBasket GetPrefabsListVisitor::_commonBasket;
PatternBasket GetPrefabsListVisitor::_coverBasket;
// Empty until InstallEventChunkTypes is called, which has to happen before an event level is
// chosen.
GetPrefabsListVisitor::EventChunkTypesQuery GetPrefabsListVisitor::_eventChunkTypes;

namespace {

constexpr const char* kHostageMark = "_hstg_";
constexpr const char* kCottagesWorld = Game::Configs::WorldsConfig::WorldId::Cottages;

// Below 1 a level would be a roof alone; the remote value is then taken as 1.
int ChunksPerLevel() {
  const int n = RemoteConfigWrapper::ChunksPerLevel();
  if (n >= 1) return n;
  Platform::Log::Error("chunks_per_level is {}; using 1", n);
  return 1;
}

// The result is used as a divisor in CanAddPattern, where 0 would be undefined behaviour; hence
// the floor of 1.
int AllowHostageEvery() {
  const int every = RemoteConfigWrapper::AllowHostageChunkEveryLevel();
  if (every >= 1) return every;
  Platform::Log::Error("allow_hostage_chunk_every_level is {}; using 1", every);
  return 1;
}

// May return null, which callers treat as a world without roofs. Returning the pointer by value
// keeps the world alive while a level is being chosen.
std::shared_ptr<const Game::Configs::WorldsConfig::WorldInfo> CurrentWorld() {
  const auto& world = Game::DataStorage::Data::LevelState().World();
  if (!world) Platform::Log::Error("Level choice: no current world; it has no roofs");
  return world;
}

bool IsCottages(const std::shared_ptr<const Game::Configs::WorldsConfig::WorldInfo>& world) {
  return world && world->Id == kCottagesWorld;
}

// A stored index usable in a pool of `size`.
bool Fits(int32_t index, size_t size) { return index >= 0 && static_cast<size_t>(index) < size; }

}  // namespace

void GetPrefabsListVisitor::InstallEventChunkTypes(EventChunkTypesQuery query) { _eventChunkTypes = std::move(query); }

void GetPrefabsListVisitor::ResetBaskets() {
  _commonBasket.Clear();
  _coverBasket.Clear();
}

// The fallback config is used only for tutorial levels and may be null; its middles then count as
// an empty pool.
GetPrefabsListVisitor::GetPrefabsListVisitor(Game::LevelType randomLevelType, int randomPatternLevel,
                                             std::shared_ptr<const Game::RandomPatternsConfig> fallback)
    : _randomLevelType(randomLevelType), _randomPatternLevel(randomPatternLevel), _fallback(std::move(fallback)) {}

// The tests run from strongest to weakest: an ignored pattern is refused whatever else holds.
// Hostage chunks are rationed only when boss levels are off and the level number is positive. With
// a setting of 3, levels 3 and 6 allow them and level 4 does not.
bool GetPrefabsListVisitor::CanAddPattern(const TextAssetLink& pattern) const {
  const std::string name = pattern.GetName();
  if (Game::GlobalSettings::IsIgnoredPattern(name)) return false;
  if (RemoteConfigWrapper::BossLevelsEnabled()) return true;
  if (name.find(kHostageMark) == std::string::npos) return true;
  if (_randomPatternLevel <= 0) return true;
  return _randomPatternLevel % AllowHostageEvery() == 0;
}

// Keeps the order of the pool. Stored indices point into this filtered list, so sorting it would
// make a restart pick other chunks.
std::vector<TextAssetLink> GetPrefabsListVisitor::Filtered(const std::vector<TextAssetLink>& pool) const {
  std::vector<TextAssetLink> out;
  for (const auto& link : pool)
    if (CanAddPattern(link)) out.push_back(link);
  return out;
}

// Builds n + 1 entries: an entrance, n - 1 middles and a roof. With n = 3 that is entrance,
// middle, middle, roof. A hostage level then has one of the entries below the roof replaced.
std::vector<TextAssetLink> GetPrefabsListVisitor::Visit(const Game::RandomPatternsConfig& config) {
  if (_randomLevelType == Game::LevelType::Boss || _randomLevelType == Game::LevelType::Hard)
    return GenerateBossOrHardLevel(config);

  const int n = ChunksPerLevel();
  const auto world = CurrentWorld();
  const bool cottages = IsCottages(world);
  const std::vector<TextAssetLink> entrances = Filtered(cottages ? config.cottagesChunks : config.entrances);
  std::vector<TextAssetLink> middles = Filtered(cottages ? config.cottagesChunks : config.middlePatternsPrefabs);
  const std::vector<TextAssetLink> hostages = Filtered(cottages ? config.cottagesHostageChunks : config.hostageChunks);
  const std::vector<TextAssetLink> roofs = Filtered(world ? world->Roofs : std::vector<TextAssetLink>{});
  // Appended behind the middles so that the indices of the middles stay as they are; an index of
  // middles.size() + k, with the size before this line, means hostage chunk k.
  if (!RemoteConfigWrapper::BossLevelsEnabled()) middles.insert(middles.end(), hostages.begin(), hostages.end());

  const std::vector<int32_t> stored = Var::RestartRandomSequence();
  const bool restarted = Var::IsRestarted();
  // A restart with nothing stored counts as fresh too, so its draws are recorded.
  const bool fresh = !restarted || stored.empty();
  std::vector<int32_t> drawnIndices;

  // A fresh level records its draws; a restart reuses the stored ones where
  // they still fit and draws the rest without recording.
  auto pick = [&](const std::vector<TextAssetLink>& pool, const char* poolName,
                  std::optional<int32_t> storedIndex) -> std::optional<size_t> {
    if (!fresh && storedIndex && Fits(*storedIndex, pool.size())) return static_cast<size_t>(*storedIndex);
    std::optional<size_t> drawn = _commonBasket.Draw(pool, poolName);
    // Recorded only for a fresh level. A restart that has to draw a replacement keeps the stored
    // sequence as it was.
    if (drawn && fresh) drawnIndices.push_back(static_cast<int32_t>(*drawn));
    return drawn;
  };

  std::vector<TextAssetLink> result;
  auto entrance = pick(entrances, "entrances", stored.empty() ? std::nullopt : std::optional(stored[0]));
  if (!entrance) return {};
  result.push_back(entrances[*entrance]);
  // Runs up to and including n: the passes below n add middles and the last one adds the roof.
  for (int c = 1; c <= n; ++c) {
    const auto cs = static_cast<size_t>(c);
    if (c < n) {
      // The last stored entry belongs to the roof, so a middle may use only those before it. With
      // {4, 1, 7, 2} and n = 3 the entrance is 4, the middles are 1 and 7 and the roof is 2. If n
      // has since grown to 5, the middles at 3 and 4 are drawn anew and the roof is still 2.
      std::optional<int32_t> s = cs + 1 < stored.size() ? std::optional(stored[cs]) : std::nullopt;
      auto middle = pick(middles, "middles", s);
      if (!middle) return {};
      result.push_back(middles[*middle]);
    } else {
      auto roof = pick(roofs, "roofs", stored.empty() ? std::nullopt : std::optional(stored.back()));
      if (!roof) return {};
      result.push_back(roofs[*roof]);
    }
  }
  // Reached only when every pick succeeded, so an abandoned level does not overwrite the stored
  // sequence with a partial one.
  if (fresh) Var::SetRestartRandomSequence(drawnIndices);

  if (_randomLevelType == Game::LevelType::Hostage) {
    const int32_t floor = Var::RestartHostageFloor();
    const int32_t index = Var::RestartHostageIndex();
    size_t hostageFloor = 0;
    size_t hostageIndex = 0;
    // Floor and hostage are reused as a pair: if either no longer fits, both are drawn again.
    // Unlike the picks above, these new values are stored even on a restart.
    if (restarted && Fits(floor, static_cast<size_t>(n)) && Fits(index, hostages.size())) {
      hostageFloor = static_cast<size_t>(floor);
      hostageIndex = static_cast<size_t>(index);
    } else {
      hostageFloor = static_cast<size_t>(Platform::Random::Range(0, n));
      Var::SetRestartHostageFloor(static_cast<int32_t>(hostageFloor));
      auto drawn = _commonBasket.Draw(hostages, "hostages");
      if (!drawn) return {};
      hostageIndex = *drawn;
      Var::SetRestartHostageIndex(static_cast<int32_t>(hostageIndex));
    }
    // The roof (entry n) is never replaced.
    result[hostageFloor] = hostages[hostageIndex];
  }
  return result;
}

// Builds exactly four entries whatever the number of chunks per level: a heroic chunk for a boss
// level or an armored one for a hard level, then an armored chunk, a middle and a roof.
std::vector<TextAssetLink> GetPrefabsListVisitor::GenerateBossOrHardLevel(const Game::RandomPatternsConfig& config) {
  const auto world = CurrentWorld();
  const bool cottages = IsCottages(world);
  const bool boss = _randomLevelType == Game::LevelType::Boss;
  const std::vector<TextAssetLink>& heroic = cottages ? config.cottagesHeroicChunks : config.heroicTerroristChunks;
  const std::vector<TextAssetLink>& armored = cottages ? config.cottagesArmoredChunks : config.armoredTerroristChunks;
  const std::vector<TextAssetLink>& middle = cottages ? config.cottagesChunks : config.middlePatternsPrefabs;
  const std::vector<TextAssetLink> pools[4] = {Filtered(boss ? heroic : armored), Filtered(armored), Filtered(middle),
                                               Filtered(world ? world->Roofs : std::vector<TextAssetLink>{})};
  const char* names[4] = {boss ? "heroic" : "armored", "armored", "middles", "roofs"};

  const std::vector<int32_t> stored = Var::RestartRandomSequence();
  const bool restarted = Var::IsRestarted();
  // The sequence must have one index for each of the four pools; one of any other length is
  // ignored as a whole and replaced.
  const bool reuse = restarted && stored.size() == 4;
  std::vector<int32_t> drawnIndices;
  std::vector<TextAssetLink> result;
  for (size_t k = 0; k < 4; ++k) {
    if (reuse && Fits(stored[k], pools[k].size())) {
      result.push_back(pools[k][static_cast<size_t>(stored[k])]);
      continue;
    }
    auto drawn = _commonBasket.Draw(pools[k], names[k]);
    if (!drawn) return {};
    drawnIndices.push_back(static_cast<int32_t>(*drawn));
    result.push_back(pools[k][*drawn]);
  }
  // Without reuse all four indices were drawn, so the list is complete. With reuse it holds only
  // the replacements for indices that did not fit, and storing it would lose the others.
  if (!reuse) Var::SetRestartRandomSequence(drawnIndices);
  return result;
}

// A cover level is a single chunk: no roof is added and the pool is not filtered, so the stored
// index refers directly to config.randomLevels.
std::vector<TextAssetLink> GetPrefabsListVisitor::Visit(const Game::CoverPatternsConfig& config) {
  const std::vector<int32_t> stored = Var::RestartRandomSequence();
  if (Var::IsRestarted() && !stored.empty() && Fits(stored[0], config.randomLevels.size()))
    return {config.randomLevels[static_cast<size_t>(stored[0])]};
  const std::vector<TextAssetLink> levels = config.randomLevels;
  auto drawn = _coverBasket.Draw(levels, "cover levels");
  if (!drawn) return {};
  // Stored on a restart as well, since this point is then reached only if the old index was
  // missing or out of range.
  Var::SetRestartRandomSequence({static_cast<int32_t>(*drawn)});
  return {levels[*drawn]};
}

// Builds one floor for each chunk type and then the roof. The stored choice is tried on every
// call, not just after a restart, and the seed keeps the shuffled pools the same so that its
// indices still mean the same chunks.
std::vector<TextAssetLink> GetPrefabsListVisitor::Visit(const Game::EventPatternsConfig& config) {
  const int n = ChunksPerLevel();
  const auto world = CurrentWorld();
  std::vector<std::string> types;
  if (_eventChunkTypes)
    types = _eventChunkTypes();
  else
    Platform::Log::Error("Level choice: no live-event query installed; the event level has no floors");

  // Store the seed back first: an unset key answers a new value at every read.
  const int32_t seed = Var::EventRandomSeed();
  Var::SetEventRandomSeed(seed);
  // A generator of its own: the same shuffles as a re-seeded shared one,
  // without disturbing the shared sequence seeded replays rely on.
  Platform::RandomGenerator random(static_cast<uint64_t>(seed));

  const std::string lastText = Var::LastEventPatterns();
  const std::vector<int32_t> last = lastText.empty() ? std::vector<int32_t>{}
                                                     : Game::Prefs::ParseIntList(lastText, Game::Prefs::EmptyEntries::Skip,
                                                                                 "LastEventPatterns");
  // The stored list must hold n floors and a roof. What is saved below has one entry per type plus
  // the roof, so it can be reused only when there are n types.
  const bool usable = last.size() == static_cast<size_t>(n) + 1;

  std::vector<TextAssetLink> result;
  std::vector<int32_t> noted;
  // Walks the types backwards, so the last type becomes the lowest floor: A, B, C gives C, B, A
  // and then the roof. k is the position in the result, and so in the stored list.
  for (size_t i = types.size(); i-- > 0;) {
    const size_t k = types.size() - 1 - i;
    std::vector<TextAssetLink> pool = Filtered(config.GetPatterns(types[i]));
    // Must come before the picks, because both the reset to index 0 and the shuffle need at least
    // one element.
    if (pool.empty()) {
      Platform::Log::Error("Level choice: the pool of event chunk type '{}' is empty", types[i]);
      return {};
    }
    // Kept as it always was, slight bias included: levels replayed from the
    // same seed must pick the same chunks.
    for (size_t j = 0; j < pool.size(); ++j)
      std::swap(pool[j], pool[static_cast<size_t>(random.Range(0, static_cast<int>(pool.size())))]);
    int32_t index = 0;
    if (usable && k < last.size() && Fits(last[k], pool.size())) {
      index = last[k];
    } else {
      // A running counter that wraps at the end of the pool and is shared by all floors. With a
      // pool of 3 and a counter of 2, chunk 2 is taken and 3 is stored; the next floor with such a
      // pool finds 3 out of range and starts at 0. A reused index does not advance it.
      index = Var::EventMiddleRandomIndex();
      if (!Fits(index, pool.size())) index = 0;
      Var::SetEventMiddleRandomIndex(index + 1);
    }
    result.push_back(pool[static_cast<size_t>(index)]);
    noted.push_back(index);
  }

  const std::vector<TextAssetLink> roofs = Filtered(world ? world->Roofs : std::vector<TextAssetLink>{});
  if (roofs.empty()) {
    Platform::Log::Error("Level choice: the pool 'roofs' is empty; no chunk can be drawn from it");
    return {};
  }
  int32_t roof = 0;
  if (usable && Fits(last[static_cast<size_t>(n)], roofs.size())) {
    roof = last[static_cast<size_t>(n)];
  } else {
    // Works like the floor counter but is kept separately, and the roofs are not shuffled, so they
    // come up in the order of the filtered list.
    roof = Var::EventRoofRandomIndex();
    if (!Fits(roof, roofs.size())) roof = 0;
    Var::SetEventRoofRandomIndex(roof + 1);
  }
  result.push_back(roofs[static_cast<size_t>(roof)]);
  noted.push_back(roof);
  // Saved only once the roof is in place, so a level that failed on the way leaves the previous
  // choice untouched.
  Var::SetLastEventPatterns(Game::Prefs::JoinIntList(noted));
  return result;
}

// Follows the configured sequence and replaces each chunk that cannot be loaded with a random
// middle from the fallback config. These choices are not stored, so a second call may replace the
// same chunk with a different one.
std::vector<TextAssetLink> GetPrefabsListVisitor::Visit(const Game::TutorialPatternsConfig& config) {
  std::vector<TextAssetLink> result;
  for (const auto& link : config.PatternsSequence()) {
    if (link.Load()) {
      result.push_back(link);
      continue;
    }
    const std::vector<TextAssetLink> middles = _fallback ? _fallback->middlePatternsPrefabs : std::vector<TextAssetLink>{};
    if (middles.empty()) {
      Platform::Log::Error("Level choice: chunk '{}' does not exist and the pool 'middles' to replace it is empty",
                           link.GetName());
      return {};
    }
    const TextAssetLink& fallback = middles[static_cast<size_t>(Platform::Random::Range(0, static_cast<int>(middles.size())))];
    const std::string message =
        "chunk with name " + link.GetName() + " does not exist. Falling back to " + fallback.GetName() + ".";
    Platform::Log::Error("OverriddenLevelsConfig; {}", message);
    Analytics::CustomExceptionEvent::Send("OverriddenLevelsConfig;Chunk_not_exists", message);
    result.push_back(fallback);
  }
  const auto world = CurrentWorld();
  // Without a world the link stays empty and the level is refused below, even though its floors
  // were found.
  const TextAssetLink roof = world ? world->RandomRoof() : TextAssetLink{};
  if (!roof.HasName()) {
    Platform::Log::Error("Level choice: the pool 'roofs' is empty; no chunk can be drawn from it");
    return {};
  }
  result.push_back(roof);
  return result;
}

// Picks one chunk and repeats it for each floor: with n = 3 the result is the same link three
// times, and no roof is added.
std::vector<TextAssetLink> GetPrefabsListVisitor::Visit(const Game::AnyOfPatternsConfig& config) {
  if (config.prefabs.empty()) {
    Platform::Log::Error("Level choice: the pool 'any of' is empty; no chunk can be drawn from it");
    return {};
  }
  const int n = ChunksPerLevel();
  const TextAssetLink& picked =
      config.prefabs[static_cast<size_t>(Platform::Random::Range(0, static_cast<int>(config.prefabs.size())))];
  return std::vector<TextAssetLink>(static_cast<size_t>(n), picked);
}

}  // namespace ChunkSaveSystem
