#pragma once
// One mesh renderer drawn by the instanced-rendering service instead of by
// itself: which object it is, what it draws and where. Copied when passed.
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/engine/GameObject.h"
#include "platform/render/Render.h"

namespace Game {

// What decides the drawing group: the mesh and material objects and the values
// of the property block. Compared in full, so two groups never share a key.
struct InstanceGroupKey {
  const Platform::Mesh* mesh = nullptr;
  const Platform::Material* material = nullptr;
  std::optional<Platform::PropertyBlock> props;
  bool operator==(const InstanceGroupKey&) const = default;
};

struct InstanceRenderData {
  InstanceRenderData() = default;
  InstanceRenderData(uint64_t inId, std::shared_ptr<Platform::Mesh> inMesh, std::shared_ptr<Platform::Material> inMaterial,
                     Platform::GameObject* inTransformOwner)
      : ID(inId), Mesh(std::move(inMesh)), Material(std::move(inMaterial)), TransformOwner(inTransformOwner) {}
  InstanceRenderData(uint64_t inId, std::shared_ptr<Platform::Mesh> inMesh, std::shared_ptr<Platform::Material> inMaterial,
                     std::optional<Platform::PropertyBlock> inMaterialProps, Platform::GameObject* inTransformOwner)
      : ID(inId),
        Mesh(std::move(inMesh)),
        Material(std::move(inMaterial)),
        MaterialProps(std::move(inMaterialProps)),
        TransformOwner(inTransformOwner) {}

  // Identity of the drawn object (its engine slot and generation).
  uint64_t ID = 0;
  std::shared_ptr<Platform::Mesh> Mesh;
  std::shared_ptr<Platform::Material> Material;
  std::optional<Platform::PropertyBlock> MaterialProps;
  // The object whose transform gives the instance matrix.
  Platform::Handle<Platform::GameObject> TransformOwner;
  // The owner's transform stamp when its matrix was last handed on; an
  // unmoved object is not looked up again.
  uint64_t SeenStamp = 0;

  [[nodiscard]] InstanceGroupKey Key() const { return {Mesh.get(), Material.get(), MaterialProps}; }
  // The identity the service uses for an object.
  [[nodiscard]] static uint64_t IdOf(const Platform::GameObject& object) noexcept {
    return (static_cast<uint64_t>(object.SlotIndex()) << 32) | object.Generation();
  }
};

}  // namespace Game
