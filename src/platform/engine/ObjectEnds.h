#pragma once
// A count that grows whenever a game object is marked for destruction or
// freed. Pointers to game objects found alive while it stood are still good
// as long as it has not moved, so a per-frame cache can skip the lookups.
#include <cstdint>

namespace Platform::ObjectRegistry {

[[nodiscard]] uint64_t GameObjectEnds() noexcept;
void CountGameObjectEnd() noexcept;

}  // namespace Platform::ObjectRegistry
