/*
 * Builds the cover-level asset table from JSON and translates both ways between its assets and
 * integer ids. Load fetches the document and hands it to FromJson, which fills the five lists; the
 * lookups then work on memory alone. Prefabs and animator controllers go by list position, so
 * FromJson keeps a blank entry wherever one fails. Navigation meshes go by a stored id, and
 * GetNavMeshDataId and RegisterNavMeshData can add or refill their links, changes that
 * NavMeshLinksToJson turns back into JSON.
 */
#include "core/cover/CoverModeLinks.h"

#include <algorithm>

#include "platform/engine/JsonNumber.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace Game {
namespace {

// For controllers, == compares shared pointers, so equal content in two objects does not match. A
// null reference matches the first entry that failed to load.
template <typename T>
int PositionOf(const std::vector<T>& items, const T& item, const char* missing) {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] == item) return static_cast<int>(i);
  Platform::Log::Error("{}", missing);
  // 0 is also the first entry's position, so the number alone does not tell a miss from a match.
  return 0;
}

int TemplatePosition(const std::vector<Platform::Template>& items, const Platform::Template& item,
                     const char* missing) {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].path == item.path) return static_cast<int>(i);
  Platform::Log::Error("{}", missing);
  return 0;
}

template <typename T>
T At(const std::vector<T>& items, int id, const char* kind) {
  // With three entries, ids 0 to 2 pass; 3 or -1 is logged and yields a null controller or a
  // default template.
  if (id < 0 || static_cast<size_t>(id) >= items.size()) {
    Platform::Log::Error("CoverModeLinks: no {} with id {} (table holds {})", kind, id, items.size());
    return T{};
  }
  return items[static_cast<size_t>(id)];
}

std::vector<std::string> Strings(const nlohmann::json& doc, const char* field, std::string_view source) {
  std::vector<std::string> out;
  auto it = doc.find(field);
  if (it == doc.end()) return out;
  if (!it->is_array()) {
    Platform::Log::Error("{}: '{}' is not an array", source, field);
    return out;
  }
  for (const auto& entry : *it) {
    if (entry.is_string()) {
      out.push_back(entry.get<std::string>());
    } else {
      // The blank holds the position: ["A", 7, "B"] becomes "A", "", "B", and "B" keeps id 2.
      Platform::Log::Error("{}: an entry of '{}' is not a path", source, field);
      out.emplace_back();
    }
  }
  return out;
}

std::vector<Platform::Template> Templates(const nlohmann::json& doc, const char* field, std::string_view source) {
  std::vector<Platform::Template> out;
  for (std::string& path : Strings(doc, field, source)) out.push_back(Platform::Template{std::move(path)});
  return out;
}

}  // namespace

CoverModeLinks CoverModeLinks::Load(Platform::Resources& resources, const std::string& path) {
  // The resources log a missing or malformed file themselves.
  auto doc = resources.Load<nlohmann::json>(path);
  if (!doc) return {};
  return FromJson(*doc, path, &resources);
}

// Without resources, controllers and meshes stay empty, while prefab templates still fill because
// they only store a path.
CoverModeLinks CoverModeLinks::FromJson(const nlohmann::json& doc, std::string_view source,
                                        Platform::Resources* resources) {
  CoverModeLinks links;
  if (!doc.is_object()) {
    Platform::Log::Error("{}: the cover-mode links are not an object", source);
    return links;
  }
  for (const std::string& path : Strings(doc, "animatorControllers", source)) {
    ControllerRef controller;
    if (resources && !path.empty()) controller = resources->Load<Platform::AnimatorController>(path);
    if (!controller) Platform::Log::Error("{}: animator controller '{}' could not be loaded", source, path);
    // Pushed even when null, since skipping a failed controller would shift the ids of those after
    // it.
    links._animatorControllers.push_back(std::move(controller));
  }
  links._cameraPrefabs = Templates(doc, "cameraPrefabs", source);
  links._enemyPrefabs = Templates(doc, "enemyPrefabs", source);
  links._hostagePrefabs = Templates(doc, "hostagePrefabs", source);
  if (auto it = doc.find("navMeshLinks"); it != doc.end() && it->is_array()) {
    for (const auto& entry : *it) {
      NavMeshDataLink link;
      const auto id = entry.is_object() && entry.contains("id") ? Platform::Json::ToInteger<int>(entry["id"]) : std::nullopt;
      if (!id) {
        Platform::Log::Error("{}: a navigation-mesh link has no integer 'id'", source);
        // Dropping the entry is harmless to the others here, because links are matched by id and
        // not by position.
        continue;
      }
      link.Id = *id;
      link.Name = entry.value("name", std::string());
      const std::string path = entry.value("navMeshData", std::string());
      link.Path = path;
      if (!path.empty() && resources) {
        link.NavMeshData = Platform::NavMeshData::Load(*resources, path);
        if (!link.NavMeshData) Platform::Log::Error("{}: navigation mesh '{}' could not be loaded", source, path);
      }
      links._navMeshLinks.push_back(std::move(link));
    }
  } else if (it != doc.end()) {
    Platform::Log::Error("{}: 'navMeshLinks' is not an array", source);
  }
  return links;
}

int CoverModeLinks::GetCameraPrefabId(const Platform::Template& prefab) const {
  return TemplatePosition(_cameraPrefabs, prefab, "Camera prefab not found in CoverModeLinks");
}

int CoverModeLinks::GetEnemyPrefabId(const Platform::Template& prefab) const {
  return TemplatePosition(_enemyPrefabs, prefab, "Enemy prefab not found in CoverModeLinks");
}

int CoverModeLinks::GetHostagePrefabId(const Platform::Template& prefab) const {
  return TemplatePosition(_hostagePrefabs, prefab, "Hostage prefab not found in CoverModeLinks");
}

int CoverModeLinks::GetAnimatorControllerId(const ControllerRef& controller) const {
  return PositionOf(_animatorControllers, controller, "AnimatorController not found in CoverModeLinks");
}

Platform::Template CoverModeLinks::GetCameraPrefab(int id) const { return At(_cameraPrefabs, id, "camera prefab"); }

Platform::Template CoverModeLinks::GetEnemyPrefab(int id) const { return At(_enemyPrefabs, id, "enemy prefab"); }

Platform::Template CoverModeLinks::GetHostagePrefab(int id) const {
  return At(_hostagePrefabs, id, "hostage prefab");
}

CoverModeLinks::ControllerRef CoverModeLinks::GetAnimatorController(int id) const {
  return At(_animatorControllers, id, "animator controller");
}

int CoverModeLinks::GetNavMeshDataId(const NavMeshRef& data) {
  if (!data) {
    // Registering nothing would only fill a free slot with nothing.
    Platform::Log::Error("CoverModeLinks: no navigation-mesh data to register");
    return 0;
  }
  // Existing data is searched for before a free link is taken. If link 1 is free and link 2 holds
  // this mesh, the answer is 2; a single pass would register the mesh twice.
  for (const NavMeshDataLink& link : _navMeshLinks)
    if (link.NavMeshData && link.NavMeshData == data) return link.Id;
  const std::string& name = data->Name();
  for (NavMeshDataLink& link : _navMeshLinks) {
    if (link.NavMeshData) continue;
    link.NavMeshData = data;
    link.Name = name;
    return link.Id;
  }
  // With ids 1, 2 and 4 the search starts at 4, finds it used and settles on 5; the gap at 3 is
  // not filled.
  int id = static_cast<int>(_navMeshLinks.size()) + 1;
  auto used = [&](int candidate) {
    return std::any_of(_navMeshLinks.begin(), _navMeshLinks.end(),
                       [candidate](const NavMeshDataLink& l) { return l.Id == candidate; });
  };
  while (used(id)) ++id;
  // The new link has no path, so it is saved with a blank one and reads back as a free slot unless
  // RegisterNavMeshData supplies a path.
  _navMeshLinks.push_back(NavMeshDataLink{id, data, name, {}});
  return id;
}

CoverModeLinks::NavMeshRef CoverModeLinks::GetNavMeshData(int id) const {
  // A known id whose link is free returns null without a log; the fallback below serves unknown
  // ids only.
  for (const NavMeshDataLink& link : _navMeshLinks)
    if (link.Id == id) return link.NavMeshData;
  Platform::Log::Error("Not found nav mesh data with id: {}", id);
  return _navMeshLinks.empty() ? nullptr : _navMeshLinks.front().NavMeshData;
}

// RegisterNavMeshData finds links by name, so names need to follow the data. Links without data
// keep their stored name and can still be claimed by it.
void CoverModeLinks::UpdateStrings() {
  for (NavMeshDataLink& link : _navMeshLinks)
    if (link.NavMeshData) link.Name = link.NavMeshData->Name();
}

int CoverModeLinks::RegisterNavMeshData(const std::string& name, const std::string& path, NavMeshRef data) {
  NavMeshDataLink* link = nullptr;
  // The loop runs to the end, so among links sharing a name the last one is taken.
  for (NavMeshDataLink& l : _navMeshLinks)
    if (l.Name == name) link = &l;
  // A link whose mesh failed to load still has its path, so it does not count as free here and
  // stays reserved for its own name.
  if (!link)
    for (NavMeshDataLink& l : _navMeshLinks)
      if (!l.NavMeshData && l.Path.empty() && !link) link = &l;
  if (!link) {
    int id = static_cast<int>(_navMeshLinks.size()) + 1;
    while (std::any_of(_navMeshLinks.begin(), _navMeshLinks.end(), [id](const NavMeshDataLink& l) { return l.Id == id; }))
      ++id;
    // The pointer into the vector stays valid because nothing is added after this before the
    // function returns.
    link = &_navMeshLinks.emplace_back(NavMeshDataLink{id, nullptr, name, {}});
  }
  // Replacing the data leaves the id alone, so chunk files that already name this link resolve to
  // the new mesh.
  link->NavMeshData = std::move(data);
  link->Name = name;
  link->Path = path;
  return link->Id;
}

nlohmann::json CoverModeLinks::NavMeshLinksToJson() const {
  nlohmann::json nav = nlohmann::json::array();
  for (const auto& l : _navMeshLinks) nav.push_back({{"id", l.Id}, {"navMeshData", l.Path}, {"name", l.Name}});
  return nav;
}

}  // namespace Game
