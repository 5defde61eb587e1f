#pragma once
// A shuffle bag over chunk links shared by the pools drawn through it: every
// link of a pool is drawn once before any is drawn again, and after a refill
// the link drawn last is not the first of the next round (unless the pool
// has one link). Containment and equality go by path.
#include <optional>
#include <string_view>
#include <vector>

#include "core/links/ObjectLink.h"

namespace ChunkSaveSystem {

class PatternBasket {
 public:
  // An index into `pool` drawn on the shared generator; none (logged, naming
  // the pool) when the pool is empty.
  [[nodiscard]] std::optional<size_t> Draw(const std::vector<TextAssetLink>& pool, std::string_view poolName);
  void Clear() { _drawn.clear(); }
  [[nodiscard]] const std::vector<TextAssetLink>& Drawn() const noexcept { return _drawn; }

 private:
  [[nodiscard]] bool Contains(const TextAssetLink& link) const;
  std::vector<TextAssetLink> _drawn;
};

}  // namespace ChunkSaveSystem
