#pragma once
// The cover level's time-scale resolvers. Deinit empties it; each resolver
// unsubscribes from its bus events as it goes.
#include <functional>
#include <vector>

namespace Game {

class ResolversContainer final {
 public:
  // Called by Deinit for each resolver, to unsubscribe it.
  void Add(std::function<void()> unsubscribe) { _resolvers.push_back(std::move(unsubscribe)); }
  void Deinit() {
    auto resolvers = std::move(_resolvers);
    _resolvers.clear();
    for (auto& r : resolvers)
      if (r) r();
  }
  [[nodiscard]] size_t Count() const noexcept { return _resolvers.size(); }

 private:
  std::vector<std::function<void()>> _resolvers;
};

}  // namespace Game
