/*
 * Places the chunks that the base generator builds: stacked in a tower, side by side in a street,
 * or at configured cottage points. Each GenerateFloor first calls BuildFloor, which may give
 * nothing, and then moves the result. The tower raises the shared _levelHeight as it goes, so its
 * floors must come in index order; the street and the cottages leave it alone. The debug variants
 * only swap the chunk list once the base constructor has fixed the floor count.
 */
#include "flow/generators/LayoutGenerators.h"

#include "core/scene/Data.h"
#include "core/settings/GlobalSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace Game {

void TowerLevelGenerator::GenerateFloor(int floorIndex) {
  if (ChunkSaveSystem::PatternController* pattern = BuildFloor(floorIndex)) {
    Platform::Transform& t = pattern->GetTransform();
    const Platform::Vector3 p = t.Position();
    t.SetPosition({p.x, _levelHeight, p.z});
    // With the platform at height 0 and floors of 5 and 6, the floors stand at 0 and 5 and the
    // roof at 11. A floor that was not built adds nothing, so the next one closes the gap.
    _levelHeight += pattern->ySize;
  }
  if (floorIndex == _countFloors - 1)
    if (Platform::GameObject* roof = GenerateRoof()) {
      Platform::Transform& t = roof->GetTransform();
      const Platform::Vector3 p = t.Position();
      t.SetPosition({p.x, _levelHeight, p.z});
    }
}

void StreetLevelGenerator::GenerateFloor(int floorIndex) {
  ChunkSaveSystem::PatternController* pattern = BuildFloor(floorIndex);
  // With three floors the shifts are 28, 14 and 0, so the last floor keeps its x position.
  const float shift = static_cast<float>(_countFloors - 1 - floorIndex) * _xOffset;
  float top = _levelHeight;
  if (pattern) {
    Platform::Transform& t = pattern->GetTransform();
    const Platform::Vector3 p = t.Position();
    t.SetPosition({p.x + shift, _levelHeight, p.z});
    top += pattern->ySize;
  }
  if (Platform::GameObject* roof = GenerateRoof()) {
    Platform::Transform& t = roof->GetTransform();
    const Platform::Vector3 p = t.Position();
    t.SetPosition({p.x + shift, top, p.z});
  }
}

CottagesLevelGenerator::CottagesLevelGenerator(const LevelPatterns& config, Platform::Transform* platform,
                                               LevelType randomLevelType, int currentRandomLevel)
    : LevelGenerator(config, platform, randomLevelType, currentRandomLevel) {
  _config = Platform::Engine::Current().GetResources().Load<Configs::CottagesConfig>(kConfigPath);
  if (!_config) Platform::Log::Error("CottagesLevelGenerator: {} is missing; every cottage stands at the origin", kConfigPath);
}

void CottagesLevelGenerator::GenerateFloor(int floorIndex) {
  ChunkSaveSystem::PatternController* pattern = BuildFloor(floorIndex);
  if (!pattern || !_config) return;
  Platform::Transform& t = pattern->GetTransform();
  // The rotation must come before the position, because the offset below is laid along the chunk's
  // own forward, right and up axes, which turn with it.
  t.SetRotation(_config->GetRotation(floorIndex));
  const Platform::Vector3& offset = _config->ChunkOffset();
  t.SetPosition(_config->GetPosition(floorIndex) + offset.z * t.Forward() + offset.x * t.Right() + offset.y * t.Up());
}

Platform::Vector3 CottagesLevelGenerator::GetBaseCameraPosition() const {
  if (!_config) return LevelGenerator::GetBaseCameraPosition();
  const int count = static_cast<int>(Patterns().size());
  // Gives -1 when no floor is built, and the first cottage point is used then. With three built
  // floors and stored chunk 1 it gives point 2.
  const int point = StartFloorIndex(count);
  return _config->GetPosition(point < 0 ? 0 : point) + _config->CameraOffset();
}

std::optional<std::vector<ChunkSaveSystem::TextAssetLink>> DebugChunkList(int floors) {
  const std::string& name = GlobalSettings::Switches.DebugTestChunkName;
  ChunkSaveSystem::TextAssetLink chunk("Assets/Resources/ChunksData/" + name + ".bytes");
  if (name.empty() || !Platform::Engine::Current().GetResources().Exists(chunk.ResourcePath())) {
    Platform::Log::Error("not found chunk with name: {}", name);
    return std::nullopt;
  }
  // Keeps the shape the base generator expects, floors first and the roof last: three floors give
  // four entries. Without a world the roof entry is an empty link, which GenerateRoof skips.
  std::vector<ChunkSaveSystem::TextAssetLink> list(static_cast<size_t>(floors), chunk);
  const auto& world = DataStorage::Data::LevelState().World();
  list.push_back(world ? world->RandomRoof() : ChunkSaveSystem::TextAssetLink{});
  return list;
}

DebugTowerLevelGenerator::DebugTowerLevelGenerator(const LevelPatterns& config, Platform::Transform* platform,
                                                   LevelType randomLevelType, int currentRandomLevel)
    : TowerLevelGenerator(config, platform, randomLevelType, currentRandomLevel) {
  // The floor count comes from the regular list chosen by the base constructor, and the new list
  // is made to that length. When the debug chunk is not found, the regular list stays.
  if (auto list = DebugChunkList(_countFloors)) SetChunkList(std::move(*list));
}

DebugCottagesLevelGenerator::DebugCottagesLevelGenerator(const LevelPatterns& config, Platform::Transform* platform,
                                                         LevelType randomLevelType, int currentRandomLevel)
    : CottagesLevelGenerator(config, platform, randomLevelType, currentRandomLevel) {
  if (auto list = DebugChunkList(_countFloors)) SetChunkList(std::move(*list));
}

}  // namespace Game
