#pragma once
// The packed table that lets cover-level chunk files name scene assets by small
// integers: camera rig, enemy and hostage templates and animator controllers
// by their position in their array (from 0), navigation meshes by the id of
// their link, which need not be its position. The chunk writer asks for ids,
// the chunk reader for assets. Two assets are the same when they are the same
// object (templates: the same template path).
//
// Asset "Configs/CoverModeLinks":
//   {"animatorControllers": ["Animations/CoverCamera"],
//    "cameraPrefabs": ["Cover/CameraRig"],
//    "navMeshLinks": [{"id": 1, "navMeshData": "Navigation/Cover1", "name": "Cover1"}],
//    "enemyPrefabs": ["Cover/Runner"], "hostagePrefabs": ["Cover/Hostage"]}
// An entry that cannot be loaded stays in its place as an empty one (logged),
// so the positions of the others do not move.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/engine/Scenes.h"
#include "platform/navigation/NavMeshData.h"

namespace Platform {
class Resources;
}

namespace Game {

inline constexpr const char* kCoverModeLinksPath = "Configs/CoverModeLinks";

class CoverModeLinks final {
 public:
  using ControllerRef = std::shared_ptr<const Platform::AnimatorController>;
  using NavMeshRef = std::shared_ptr<const Platform::NavMeshData>;

  struct NavMeshDataLink {
    int Id = 0;          // the number written into chunk files
    NavMeshRef NavMeshData;  // none: a free slot
    std::string Name;    // the data's name, for reading the asset by eye
    std::string Path;    // the asset it was read from, written back by the tools
  };

  std::vector<ControllerRef> _animatorControllers;
  std::vector<Platform::Template> _cameraPrefabs;
  std::vector<NavMeshDataLink> _navMeshLinks;
  std::vector<Platform::Template> _enemyPrefabs;
  std::vector<Platform::Template> _hostagePrefabs;

  // Reads the table, loading its controllers and navigation meshes; an
  // unreadable table gives an empty one (logged).
  [[nodiscard]] static CoverModeLinks Load(Platform::Resources& resources,
                                           const std::string& path = kCoverModeLinksPath);
  [[nodiscard]] static CoverModeLinks FromJson(const nlohmann::json& doc, std::string_view source,
                                               Platform::Resources* resources);

  // Position of the first equal entry; an asset not in the table is logged and answered 0.
  [[nodiscard]] int GetCameraPrefabId(const Platform::Template& prefab) const;
  [[nodiscard]] int GetEnemyPrefabId(const Platform::Template& prefab) const;
  [[nodiscard]] int GetHostagePrefabId(const Platform::Template& prefab) const;
  [[nodiscard]] int GetAnimatorControllerId(const ControllerRef& controller) const;

  // The entry at position `id`; ids read from chunk files are checked: one out
  // of range is logged and answers none.
  [[nodiscard]] Platform::Template GetCameraPrefab(int id) const;
  [[nodiscard]] Platform::Template GetEnemyPrefab(int id) const;
  [[nodiscard]] Platform::Template GetHostagePrefab(int id) const;
  [[nodiscard]] ControllerRef GetAnimatorController(int id) const;

  // The id `data` is registered under: its link's, else the first free link
  // (which takes it), else a new link whose id is the smallest one above the
  // former number of links that no link uses. Registering changes the table
  // in memory; tools that write chunks save it with them.
  int GetNavMeshDataId(const NavMeshRef& data);
  // The data of the first link with `id`; an unknown id is logged and answers
  // the first link's data (none when there are no links).
  [[nodiscard]] NavMeshRef GetNavMeshData(int id) const;

  // Every link holding data takes the data's name.
  void UpdateStrings();

  // Tools that bake a mesh anew: the link named `name` (else the first free
  // link, else a new one) takes `data` and `path`, so the capture's identity
  // lookup answers that link's id. Returns the id.
  int RegisterNavMeshData(const std::string& name, const std::string& path, NavMeshRef data);
  // "navMeshLinks" as the asset stores it, meshes by their paths.
  [[nodiscard]] nlohmann::json NavMeshLinksToJson() const;
};

}  // namespace Game
