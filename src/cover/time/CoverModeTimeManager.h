#pragma once
// The cover level's slow-motion time manager, on the scene's game root. The
// level services mark it initialised for the scene and tear its resolvers
// down at the end.
#include <memory>

#include "cover/time/ResolversContainer.h"
#include "platform/engine/Component.h"

namespace Game {

class CoverModeTimeManager final : public Platform::Component {
 public:
  CoverModeTimeManager() { SetFrameHooks(0); }

  void SetInitialized(bool initialized) noexcept { _initialized = initialized; }
  [[nodiscard]] bool IsInitialized() const noexcept { return _initialized; }
  [[nodiscard]] ResolversContainer* Container() const noexcept { return _container.get(); }
  void SetContainer(std::unique_ptr<ResolversContainer> container) { _container = std::move(container); }

 private:
  bool _initialized = false;
  std::unique_ptr<ResolversContainer> _container;
};

}  // namespace Game
