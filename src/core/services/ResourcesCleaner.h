#pragma once
// Releases what a level scene leaves cached: the skin catalogues' templates
// and materials, then every asset no longer referenced.
namespace Game {

class ResourcesCleaner final {
 public:
  ResourcesCleaner() = delete;
  static void Clear();
};

}  // namespace Game
