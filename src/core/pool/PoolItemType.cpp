/*
 * Converts kinds to and from names and numbers, using a table built from the same list as the
 * enum.
 */
#include "core/pool/PoolItemType.h"

#include <array>

namespace Game {

namespace {

// The position in this table serves as the kind's number, so the list has to run in value order
// from 0 without gaps.
constexpr std::array<std::string_view, kPoolItemTypeCount> kNames{
#define POOL_ITEM_TYPE(name, value) #name,
#include "core/pool/PoolItemTypes.inc"
#undef POOL_ITEM_TYPE
};

}  // namespace

std::string_view ToString(PoolItemType type) noexcept {
  const auto value = static_cast<int32_t>(type);
  if (type == PoolItemType::None) return "None";
  if (value < 0 || value >= kPoolItemTypeCount) return {};
  return kNames[static_cast<size_t>(value)];
}

std::optional<PoolItemType> PoolItemTypeFromName(std::string_view name) noexcept {
  if (name == "None") return PoolItemType::None;
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<PoolItemType>(i);
  return std::nullopt;
}

std::optional<PoolItemType> PoolItemTypeFromNumber(int64_t value) noexcept {
  if (value == static_cast<int64_t>(PoolItemType::None)) return PoolItemType::None;
  // The range is checked on the full 64-bit value, before the cast could wrap a large number into
  // a valid kind.
  if (value < 0 || value >= kPoolItemTypeCount) return std::nullopt;
  return static_cast<PoolItemType>(value);
}

}  // namespace Game
