#pragma once
// One instance of each template a chunk uses, built under an inactive holder
// so that none of its hooks run: the loader checks what blocks configure on
// these before it builds the chunk, and capture compares instances with them.
#include <map>
#include <span>
#include <string>

#include "chunks/format/BinaryReader.h"
#include "chunks/format/ChunkTransformData.h"
#include "core/configs/ChunkPrefabConfig.h"

namespace Platform {
class GameObject;
}

namespace ChunkSaveSystem {

class TemplateProbes final {
 public:
  // `marks`, when given, are the reader's marks of the file, so that errors
  // can name the offset of the record at fault.
  TemplateProbes(const ChunkPrefabConfig& config, std::span<const ChunkTransformData> objects,
                 const std::vector<ReadMark>* marks = nullptr);
  ~TemplateProbes();
  TemplateProbes(const TemplateProbes&) = delete;
  TemplateProbes& operator=(const TemplateProbes&) = delete;

  // Builds a probe of every template the objects name; the first template
  // that builds nothing is reported.
  [[nodiscard]] std::string ProbeAll();
  // The probe of object `id`'s template; null when the object is made empty
  // (no template, or an id the table lacks).
  [[nodiscard]] Platform::GameObject* ForObject(uint16_t id);
  // "object 3 'Crate'" for error texts.
  [[nodiscard]] std::string Describe(uint16_t id) const;
  // A block's error text: "offset 120, block 5 EnemyExtension, record 2: <what>".
  [[nodiscard]] std::string BlockError(int block, size_t record, const std::string& what) const;
  // The same for an item the reader marked by name ("offset 96, block 11
  // CoverModeExtension, spawn point 2: <what>").
  [[nodiscard]] std::string ItemError(int block, const std::string& item, const std::string& what) const;
  [[nodiscard]] size_t ObjectCount() const noexcept { return _objects.size(); }

 private:
  Platform::GameObject* ForTemplate(const Platform::Template& tpl);
  [[nodiscard]] std::string Error(int block, const std::string& mark, const std::string& item,
                                  const std::string& what) const;

  const ChunkPrefabConfig& _config;
  std::span<const ChunkTransformData> _objects;
  Platform::GameObject* _holder = nullptr;
  const std::vector<ReadMark>* _marks;
  std::map<std::string, Platform::GameObject*> _probes;
};

}  // namespace ChunkSaveSystem
