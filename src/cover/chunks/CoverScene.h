#pragma once
// Chunk sources of cover levels: the scene keys that set up the cover
// components on a source's objects, and the bake of the level's navigation
// mesh that runs on the posed tree before it is captured.
//
// The object with "navMesh": {"data": "Navigation/cover_level_1"} gets a
// surface baked from the floors below it (the cover floor layers); the data
// is named by that path and registered under it in the shared cover links,
// so the capture writes that link's id.
#include <memory>
#include <string>
#include <vector>

#include "platform/navigation/NavMeshData.h"

namespace CoverMode {

void RegisterCoverScene();

struct BakedNavMesh {
  std::string path;  // "Navigation/<level>", an asset path without extension
  std::shared_ptr<const Platform::NavMeshData> data;
};
// The meshes baked by the scene builds since the last call.
[[nodiscard]] std::vector<BakedNavMesh> TakeBakedNavMeshes();

}  // namespace CoverMode
