#pragma once
// Gathers walkable geometry from a level's objects for a run-time bake.
#include <cstdint>

#include "platform/navigation/NavMeshData.h"

namespace Platform {

class GameObject;

// Appends the world-space triangles of every active, enabled MeshRenderer at
// or below `root` whose object's layer is in `layerMask` (bit n = layer n).
// Returns the number of renderers taken.
size_t CollectNavMeshGeometry(const GameObject& root, uint32_t layerMask, NavMeshGeometry& out);

}  // namespace Platform
