/*
 * Builds template instances on demand and keeps them for inspection, and words the errors found
 * with them. ForObject goes from an object index to its template id, then to the template, then to
 * the cached instance. The instances hang under one inactive holder that the destructor removes.
 * Error texts gain a file offset when the reader's marks were supplied.
 */
#include "chunks/blocks/TemplateProbes.h"

#include <fmt/format.h>

#include "chunks/format/ChunkFile.h"
#include "platform/engine/Engine.h"

namespace ChunkSaveSystem {

// Config, objects and marks are referred to, not copied, so they must outlive this object.
TemplateProbes::TemplateProbes(const ChunkPrefabConfig& config, std::span<const ChunkTransformData> objects,
                               const std::vector<ReadMark>* marks)
    : _config(config), _objects(objects), _marks(marks) {}

TemplateProbes::~TemplateProbes() {
  if (_holder) Platform::Engine::Current().DestroyImmediate(_holder);
}

// Objects sharing a template path share one probe, so callers should not modify it. A null result
// is cached too and is not retried.
Platform::GameObject* TemplateProbes::ForTemplate(const Platform::Template& tpl) {
  if (auto it = _probes.find(tpl.path); it != _probes.end()) return it->second;
  auto& engine = Platform::Engine::Current();
  if (!_holder) {
    _holder = engine.CreateGameObject("ChunkTemplateProbes");
    // The holder has to be inactive before the first Instantiate, or the probe's hooks could run.
    _holder->SetActive(false);
  }
  Platform::GameObject* probe = engine.Instantiate(tpl, &_holder->GetTransform());
  _probes.emplace(tpl.path, probe);
  return probe;
}

std::string TemplateProbes::ProbeAll() {
  for (const auto& o : _objects) {
    if (o.PrefabId == 0) continue;
    Platform::Template tpl = _config.TryGetPrefab(o.PrefabId);
    // An unknown template id is not an error here; ForObject returns null for such an object.
    if (tpl.Valid() && !ForTemplate(tpl))
      return fmt::format("objects, record {}: template '{}' builds nothing", o.Id, tpl.path);
  }
  return {};
}

// The id is used as a position in the table, so records must be ordered with Id equal to index.
Platform::GameObject* TemplateProbes::ForObject(uint16_t id) {
  if (id >= _objects.size() || _objects[id].PrefabId == 0) return nullptr;
  Platform::Template tpl = _config.TryGetPrefab(_objects[id].PrefabId);
  return tpl.Valid() ? ForTemplate(tpl) : nullptr;
}

std::string TemplateProbes::Describe(uint16_t id) const {
  if (id >= _objects.size()) return fmt::format("object {}", id);
  const auto& o = _objects[id];
  if (o.PrefabId == 0) return fmt::format("object {} '{}' (no template)", id, o.Name);
  Platform::Template tpl = _config.TryGetPrefab(o.PrefabId);
  if (!tpl.Valid()) return fmt::format("object {} '{}' (template id {} unknown)", id, o.Name, o.PrefabId);
  return fmt::format("object {} (template '{}')", id, tpl.path);
}

std::string TemplateProbes::BlockError(int block, size_t record, const std::string& what) const {
  return Error(block, std::to_string(record), fmt::format("record {}", record), what);
}

std::string TemplateProbes::ItemError(int block, const std::string& item, const std::string& what) const {
  return Error(block, item, item, what);
}

// Record numbers repeat between blocks, so a mark counts only while the latest block mark matches
// the label. For block 5, record 2, the search skips any "2" before block 5 begins. Without a
// match the text simply has no offset.
std::string TemplateProbes::Error(int block, const std::string& mark, const std::string& item,
                                  const std::string& what) const {
  const std::string label = fmt::format("{} {}", block, BlockName(block));
  std::string where;
  if (_marks) {
    bool inBlock = false;
    for (const ReadMark& m : *_marks) {
      if (m.kind == ReadMark::Kind::Block)
        inBlock = m.what == label;
      else if (inBlock && m.kind == ReadMark::Kind::Record && m.what == mark) {
        where = fmt::format("offset {}, ", m.offset);
        break;
      }
    }
  }
  return fmt::format("{}block {}, {}: {}", where, label, item, what);
}

}  // namespace ChunkSaveSystem
