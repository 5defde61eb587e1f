/*
 * Provides the building steps that template code combines into objects. Shape and Create make a
 * new object under a parent or at the root, while Body and AddBox add physics to one that exists.
 * Materials come from a cache kept for the whole run and are shared between objects.
 */
#include "chunks/templates/TemplateParts.h"

#include <map>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"

namespace ChunkSaveSystem::TemplateParts {

std::shared_ptr<Platform::Material> Flat(const char* name, Platform::Color color) {
  // The name alone is the key: a second call with the same name returns the first material,
  // whatever colour it passes. Give each colour its own name.
  static std::map<std::string, std::shared_ptr<Platform::Material>> materials;
  auto& m = materials[name];
  if (!m) {
    m = std::make_shared<Platform::Material>();
    m->name = name;
    m->color = color;
  }
  return m;
}

Platform::GameObject* Shape(const char* name, Platform::GameObject* parent, Platform::BuiltinMesh mesh,
                            std::shared_ptr<Platform::Material> material, Platform::Vector3 position,
                            Platform::Vector3 scale) {
  Platform::GameObject* go =
      Platform::Engine::Current().CreateGameObject(name, parent ? &parent->GetTransform() : nullptr);
  auto* r = go->AddComponent<Platform::MeshRenderer>();
  r->mesh = Platform::Mesh::Builtin(mesh);
  r->material = std::move(material);
  // Local values, so a scaled parent also scales the child's offset and size.
  go->GetTransform().SetLocalPosition(position);
  go->GetTransform().SetLocalScale(scale);
  return go;
}

Platform::GameObject* Create(const char* name, Platform::GameObject* parent) {
  return Platform::Engine::Current().CreateGameObject(name, parent ? &parent->GetTransform() : nullptr);
}

Platform::Rigidbody* Body(Platform::GameObject& go, float mass, bool kinematic) {
  auto* body = go.AddComponent<Platform::Rigidbody>();
  body->SetMass(mass);
  body->SetKinematic(kinematic);
  body->SetUseGravity(!kinematic);
  return body;
}

// The layer belongs to the whole object, so a second box on it moves the first one to the new
// layer as well.
void AddBox(Platform::GameObject& go, Platform::Vector3 size, Platform::Vector3 center, int layer) {
  go.SetLayer(layer);
  auto* box = go.AddComponent<Platform::BoxCollider>();
  box->SetSize(size);
  box->SetCenter(center);
}

}  // namespace ChunkSaveSystem::TemplateParts
