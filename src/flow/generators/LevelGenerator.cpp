/*
 * Turns a level configuration into a chunk list, floors first and the roof last, and builds it
 * floor by floor. StartGeneration must run first: it resets the counters and builds floor 0, and
 * each Update then asks the derived layout for the next floor. Building and set-up end separately:
 * _isFloorsGenerated tells that no floor is left to request, while LevelGenerated waits until each
 * floor has reported its set-up, failed floors included.
 */
#include "flow/generators/LevelGenerator.h"

#include <algorithm>

#include "chunks/blocks/ChunkEditor.h"
#include "chunks/patterns/GetPrefabsListVisitor.h"
#include "core/data/Var.h"
#include "core/scene/Data.h"
#include "flow/level/LevelConfigWrapper.h"
#include "meta/events/EventUtils.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"

namespace Game {

namespace {
// The returned pointer shares ownership of the whole levels asset while pointing at its random
// section, so the section cannot outlive its owner.
std::shared_ptr<const RandomPatternsConfig> RandomConfiguration() {
  const auto& levels = LevelConfigWrapper::Instance().GetLevelsConfig();
  if (!levels) return nullptr;
  return std::shared_ptr<const RandomPatternsConfig>(levels, &levels->RandomLevels);
}
}  // namespace

LevelGenerator::LevelGenerator(const LevelPatterns& config, Platform::Transform* platform, LevelType randomLevelType,
                               int currentRandomLevel)
    : _platform(platform) {
  std::shared_ptr<const RandomPatternsConfig> random = RandomConfiguration();
  ChunkSaveSystem::GetPrefabsListVisitor visitor(randomLevelType, currentRandomLevel, random);
  _patternGOs = Accept(config, visitor);
  // The last entry is the roof, so a list needs two entries to hold one floor.
  if (_patternGOs.size() < 2 && random) {
    // No floor to play: a missing chunk, replaced as fixed levels replace theirs.
    Platform::Log::Error("LevelGenerator: the level's configuration gives no floor ({} entries); a random level is "
                         "built instead",
                         _patternGOs.size());
    _patternGOs = visitor.Visit(*random);
  }
  if (_patternGOs.size() < 2) Platform::Log::Error("LevelGenerator: no chunk to build; the level has no floors");
  // Five entries make four floors; the clamp keeps an empty list from giving -1.
  _countFloors = std::max(0, static_cast<int>(_patternGOs.size()) - 1);
}

int LevelGenerator::StartFloorIndex(int count) {
  if (count <= 0) return -1;
  // Counts from the end: of 5 floors, stored chunk 1 starts at index 4 and chunk 5 at index 0. A
  // stored 0 is treated as 1, and a stored 9 as 5.
  return count - std::clamp(Var::StartFromChunk(), 1, count);
}

void LevelGenerator::StartGeneration() {
  OverrideEnergyTutorialChunks();
  Platform::Transform* platform = _platform.Get();
  _levelHeight = platform ? platform->Position().y : 0;
  _patterns.clear();
  _patterns.reserve(static_cast<size_t>(_countFloors));
  // Going through 32 bits keeps a negative seed from being sign-extended: -1 becomes 4294967295.
  // Seeding comes before floor 0, so random draws during building start from the stored seed.
  Platform::Random::InitState(static_cast<uint64_t>(static_cast<uint32_t>(Var::GetGenerationSeed())));
  _currentFloor = 0;
  _countCompletedFloor = 0;
  // No floor will ever report back, so the completion is reported here; otherwise LevelGenerated
  // would not be raised for an empty level.
  if (_countFloors == 0) {
    _isFloorsGenerated = true;
    OnFloorGenerationComplete();
    return;
  }
  GenerateFloor(0);
}

void LevelGenerator::Update() {
  if (_isFloorsGenerated) return;
  // With three floors, the first two ticks build floors 1 and 2 and the third only sets the flag.
  if (++_currentFloor != _countFloors)
    GenerateFloor(_currentFloor);
  else
    _isFloorsGenerated = true;
}

// Called once per floor, from BuildFloor for a failed one and from the chunk's own set-up for the
// others. The raised flag is not cleared again, so one generator announces one level.
void LevelGenerator::OnFloorGenerationComplete() {
  ++_countCompletedFloor;
  if (_countCompletedFloor >= _countFloors && !_generatedRaised) {
    _generatedRaised = true;
    LevelGenerated.Invoke();
  }
}

// Chunks destroyed since they were built are skipped too, so an index in the result need not be
// the floor index.
std::vector<ChunkSaveSystem::PatternController*> LevelGenerator::Patterns() const {
  std::vector<ChunkSaveSystem::PatternController*> out;
  out.reserve(_patterns.size());
  for (const auto& p : _patterns)
    if (auto* alive = p.GetAlive()) out.push_back(alive);
  return out;
}

Platform::Vector3 LevelGenerator::GetBaseCameraPosition() const { return {0, _levelHeight, 0}; }

ChunkSaveSystem::TextAssetLink LevelGenerator::GetRoofPrefab() const {
  return _patternGOs.empty() ? ChunkSaveSystem::TextAssetLink{} : _patternGOs.back();
}

ChunkSaveSystem::TextAssetLink LevelGenerator::GetPatternPrefab(int floorIndex) const {
  // Stopping at _countFloors keeps the roof entry from being handed out as a floor.
  if (floorIndex < 0 || floorIndex >= _countFloors) return {};
  return _patternGOs[static_cast<size_t>(floorIndex)];
}

Platform::GameObject* LevelGenerator::Build(const ChunkSaveSystem::TextAssetLink& link) {
  auto bytes = link.Load();  // logs a missing file
  if (!bytes) return nullptr;
  ChunkSaveSystem::ChunkBuildResult built = ChunkSaveSystem::ChunkEditor::InstantiateChunk(*bytes, _platform.Get());
  if (!built.Ok()) {
    Platform::Log::Error("LevelGenerator: chunk {} was not built: {}", link.GetName(), built.error);
    return nullptr;
  }
  built.root->SetName(link.GetName());
  return built.root;
}

Platform::GameObject* LevelGenerator::GenerateRoof() {
  const ChunkSaveSystem::TextAssetLink roof = GetRoofPrefab();
  // An empty entry is a level without a roof, not an error, so nothing is logged.
  if (!roof.HasName()) return nullptr;
  return Build(roof);
}

ChunkSaveSystem::PatternController* LevelGenerator::BuildFloor(int floorIndex) {
  const ChunkSaveSystem::TextAssetLink link = GetPatternPrefab(floorIndex);
  Platform::GameObject* root = link.HasName() ? Build(link) : nullptr;
  auto* pattern = root ? root->GetComponent<ChunkSaveSystem::PatternController>() : nullptr;
  if (!pattern) {
    // Counted as set up, so the level is still announced as generated.
    Platform::Log::Error("LevelGenerator: floor {} ({}) has no chunk controller; the floor is left out", floorIndex,
                         link.GetName());
    OnFloorGenerationComplete();
    return nullptr;
  }
  Handler<> done = Handler<>::Bind(*this, &LevelGenerator::OnFloorGenerationComplete);
  pattern->StartInit([done] { done.Invoke(); });
  _patterns.emplace_back(pattern);
  return pattern;
}

void LevelGenerator::OverrideEnergyTutorialChunks() {
  if (!Meta::EventUtils::IsRunningEvent() || Var::IsTutorialComplete(CoverMode::TutorialType::EnergySphere) ||
      Var::IsEventPlayActive || _patternGOs.size() < 2)
    return;
  const auto& world = DataStorage::Data::LevelState().World();
  const bool cottages = world && world->Id == "cottages";
  // The second entry from the end is the last floor, where play begins when the stored chunk is 1:
  // in a list of 4 entries it is index 2. The list length stays the same, so _countFloors remains
  // valid.
  _patternGOs[_patternGOs.size() - 2] =
      ChunkSaveSystem::TextAssetLink(cottages ? kEnergyTutorialCottages : kEnergyTutorialCity);
}

}  // namespace Game
