#pragma once
// Navigation data placed in the level at this object's pose while the
// component is enabled. The data is either given (a loaded blob) or baked from
// the renderers below the object.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/navigation/NavMeshData.h"

namespace Platform {

class NavMeshSurface final : public Component {
 public:
  NavMeshSurface() { SetFrameHooks(0); }

  // Replaces the data; placed at once when enabled. Null removes it.
  void SetData(std::shared_ptr<const NavMeshData> data);
  [[nodiscard]] const std::shared_ptr<const NavMeshData>& Data() const noexcept { return _data; }

  // Renderers whose object's layer is in this mask are baked (bit n = layer n).
  uint32_t layerMask = ~0u;
  NavMeshBuildSettings settings;
  // Bakes the renderers at or below this object into data in this object's
  // space and places it. False (and a log line) when there is nothing to bake.
  // The data takes `dataName`, or the object's name when it is empty.
  bool BuildNavMesh(const std::string& dataName = {});

  // Places the data at the object's current pose / takes it out again.
  void AddData();
  void RemoveData();
  [[nodiscard]] bool IsPlaced() const noexcept { return _instance != 0; }

  void OnEnable() override { AddData(); }
  void OnDisable() override { RemoveData(); }

 private:
  std::shared_ptr<const NavMeshData> _data;
  uint32_t _instance = 0;
};

}  // namespace Platform
