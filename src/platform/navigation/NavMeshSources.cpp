/*
 * Turns the enabled renderers at or below an object into world-space triangles and appends them to
 * the caller's geometry.
 */
#include "platform/navigation/NavMeshSources.h"

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/render/Render.h"

namespace Platform {

size_t CollectNavMeshGeometry(const GameObject& root, uint32_t layerMask, NavMeshGeometry& out) {
  std::vector<MeshRenderer*> renderers;
  root.GetComponentsInChildren(renderers);
  size_t taken = 0;
  for (MeshRenderer* r : renderers) {
    const GameObject& go = r->GetGameObject();
    if (!r->IsEnabled() || !r->mesh) continue;
    // The range test comes first, because shifting a 32-bit value by a negative count or by more
    // than 31 is undefined.
    if (go.Layer() < 0 || go.Layer() > 31 || !(layerMask & (1u << go.Layer()))) continue;
    out.AddTriangles(r->mesh->vertices, r->mesh->indices, go.GetTransform().LocalToWorldMatrix());
    ++taken;
  }
  return taken;
}

}  // namespace Platform
