#pragma once
// The root of a map template: its districts in map order.
#include <vector>

#include "platform/engine/Component.h"
#include "ui/map/MapDistrict.h"

namespace UI {

class MapContainer final : public Platform::Component {
 public:
  MapContainer() { SetFrameHooks(0); }
  std::vector<Platform::Handle<MapDistrict>> _districts;
  [[nodiscard]] const std::vector<Platform::Handle<MapDistrict>>& Districts() const noexcept { return _districts; }
};

}  // namespace UI
