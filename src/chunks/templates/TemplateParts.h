#pragma once
// Small builders shared by the object templates made in code.
#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Render.h"

namespace ChunkSaveSystem::TemplateParts {

// A shared flat material per colour, made once.
[[nodiscard]] std::shared_ptr<Platform::Material> Flat(const char* name, Platform::Color color);
// A child (or, with a null parent, a root) with a mesh of the given local
// offset and scale.
Platform::GameObject* Shape(const char* name, Platform::GameObject* parent, Platform::BuiltinMesh mesh,
                            std::shared_ptr<Platform::Material> material, Platform::Vector3 position,
                            Platform::Vector3 scale);
// An empty object under `parent` (a root without one).
Platform::GameObject* Create(const char* name, Platform::GameObject* parent = nullptr);
// A body of `mass`; a kinematic one ignores gravity.
Platform::Rigidbody* Body(Platform::GameObject& go, float mass, bool kinematic);
// A box collider of `size` about `center` on the object, on `layer`.
void AddBox(Platform::GameObject& go, Platform::Vector3 size, Platform::Vector3 center, int layer);

}  // namespace ChunkSaveSystem::TemplateParts
