/*
 * Gives list-type blocks their storage and file access, leaving capture and apply to the derived
 * classes.
 */
#pragma once
// Base of the blocks that are a count and a list of records.
#include <vector>

#include "chunks/blocks/IChunkSaveExtension.h"

namespace ChunkSaveSystem {

template <typename Record>
class RecordExtension : public IChunkSaveExtension {
 public:
  void SaveData(BinaryWriter& writer) const override { WriteRecords(writer, _datas); }
  void LoadData(BinaryReader& reader) override { ReadRecords(reader, _datas); }
  // The moved-from list in blocks must not be relied on afterwards; Collect copies instead, so the
  // extension keeps its records.
  void Assign(ChunkBlocks& blocks) override { _datas = std::move(blocks.Get<Record>()); }
  void Collect(ChunkBlocks& blocks) const override { blocks.Get<Record>() = _datas; }
  // Accepts everything unless a derived class overrides it.
  [[nodiscard]] std::string Check(TemplateProbes&) const override { return {}; }

  [[nodiscard]] const std::vector<Record>& Datas() const noexcept { return _datas; }
  [[nodiscard]] std::vector<Record>& Datas() noexcept { return _datas; }

 protected:
  std::vector<Record> _datas;
};

}  // namespace ChunkSaveSystem
