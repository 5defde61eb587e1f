#pragma once
// Chunk records as JSON, field for field: what chunkdump prints and what
// `chunkbuild --records` packs back into bytes.
#include <nlohmann/json.hpp>

#include "chunks/format/ChunkFile.h"

namespace ChunkSaveSystem {

[[nodiscard]] nlohmann::json ChunkFileToJson(const ChunkFile& file);
// Throws nlohmann::json exceptions naming the missing or mistyped field, and
// ChunkWriteError for numbers outside their field's range.
[[nodiscard]] ChunkFile ChunkFileFromJson(const nlohmann::json& j);

}  // namespace ChunkSaveSystem
