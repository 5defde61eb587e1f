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

// A round chunk's start direction is a fraction of a turn, in [0, 1): a value
// written in degrees would be read as whole turns and point the start at the
// root's forward. Throws ChunkWriteError naming the value otherwise.
float CheckedStartDirection(float turn);

}  // namespace ChunkSaveSystem
