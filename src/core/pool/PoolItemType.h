#pragma once
// The kinds of pooled objects. Stored as these numbers in configuration
// assets and templates; None stands for no object.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Game {

enum class PoolItemType : int32_t {
#define POOL_ITEM_TYPE(name, value) name = value,
#include "core/pool/PoolItemTypes.inc"
#undef POOL_ITEM_TYPE
  None = 1000,
};

inline constexpr int kPoolItemTypeCount = 125;  // 0 .. 124, besides None

// The kind's name ("EnemyBlood"); "None" for None, "" for a number that is no kind.
[[nodiscard]] std::string_view ToString(PoolItemType type) noexcept;
[[nodiscard]] std::optional<PoolItemType> PoolItemTypeFromName(std::string_view name) noexcept;
[[nodiscard]] std::optional<PoolItemType> PoolItemTypeFromNumber(int64_t value) noexcept;

}  // namespace Game
