#pragma once
// Hands the mesh renderers of an object tree to the level's instanced-rendering
// service. At creation it records every mesh renderer below it (inactive ones
// included); on its first start it switches the active ones off, so from then
// on only the service draws them. While enabled its records are in the
// service; disabling the component takes its instances out (that is how an
// instanced object is hidden). Each frame every instance follows its transform,
// and a renderer whose material was changed moves to the group of the new one.
// Outside an active level scene (no service initialised) it does nothing.
#include <optional>
#include <vector>

#include "core/rendering/InstanceRenderData.h"
#include "platform/engine/Component.h"

namespace Game {

class InstanceRenderingService;

class InstanceRenderController final : public Platform::Component {
 public:
  InstanceRenderController() { SetFrameHooks(kUpdate); }

  // Registers with the service's static groups (set on the template).
  bool isStatic = false;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void UpdateMaterial();
  void UpdateMatrix();
  [[nodiscard]] std::vector<Platform::MeshRenderer*> GetRenderers() const;
  // Gives every record drawn with `material` the property block (none to clear it).
  void SetMaterialProps(const Platform::Material* material, std::optional<Platform::PropertyBlock> materialProps);

  [[nodiscard]] const std::vector<InstanceRenderData>& RenderData() const noexcept { return _renderDataList; }

 private:
  void Replace(size_t index, InstanceRenderData data, InstanceRenderingService& service);

  std::vector<Platform::Handle<Platform::MeshRenderer>> _renderers;
  std::vector<InstanceRenderData> _renderDataList;
};

}  // namespace Game
