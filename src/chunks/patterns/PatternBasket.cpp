/*
 * Draws random links without repeats by remembering every link handed out, for all pools drawn
 * through it, in one list. Draw picks among the pool's links missing from that list and refills
 * when none are missing.
 */
#include "chunks/patterns/PatternBasket.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace ChunkSaveSystem {

bool PatternBasket::Contains(const TextAssetLink& link) const {
  return std::find(_drawn.begin(), _drawn.end(), link) != _drawn.end();
}

std::optional<size_t> PatternBasket::Draw(const std::vector<TextAssetLink>& pool, std::string_view poolName) {
  if (pool.empty()) {
    Platform::Log::Error("Level choice: the pool '{}' is empty; no chunk can be drawn from it", poolName);
    return std::nullopt;
  }
  auto candidates = [&] {
    std::vector<const TextAssetLink*> out;
    for (const auto& link : pool)
      if (!Contains(link)) out.push_back(&link);
    return out;
  };
  std::vector<const TextAssetLink*> open = candidates();
  if (open.empty()) {
    auto inPool = [&](const TextAssetLink& l) { return std::find(pool.begin(), pool.end(), l) != pool.end(); };
    std::optional<TextAssetLink> last;
    for (auto it = _drawn.rbegin(); it != _drawn.rend(); ++it)
      if (inPool(*it)) {
        last = *it;
        break;
      }
    // Only this pool's links are forgotten. With A, B, C drawn in that order, all three go, C
    // returns, and the pick is between A and B.
    std::erase_if(_drawn, inPool);
    // The link drawn last waits one round so it cannot come twice in a row.
    if (pool.size() >= 2 && last) _drawn.push_back(*last);
    open = candidates();
  }
  const TextAssetLink picked = *open[static_cast<size_t>(Platform::Random::Range(0, static_cast<int>(open.size())))];
  _drawn.push_back(picked);
  // A link listed twice answers with its first index.
  return static_cast<size_t>(std::find(pool.begin(), pool.end(), picked) - pool.begin());
}

}  // namespace ChunkSaveSystem
