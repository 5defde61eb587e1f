/*
 * Bakes or accepts navigation data and keeps at most one instance of it placed in the navigation
 * system, with a nonzero _instance marking it as placed.
 */
#include "platform/navigation/NavMeshSurface.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/navigation/NavMeshSources.h"
#include "platform/navigation/NavigationSystem.h"

namespace Platform {

void NavMeshSurface::SetData(std::shared_ptr<const NavMeshData> data) {
  // AddData does nothing while an instance is placed, so the old one has to go first.
  RemoveData();
  _data = std::move(data);
  if (IsActiveAndEnabled()) AddData();
}

bool NavMeshSurface::BuildNavMesh(const std::string& dataName) {
  NavMeshGeometry world;
  CollectNavMeshGeometry(GetGameObject(), layerMask, world);
  // Into this object's space (pose without scale), since data is placed by pose.
  const Transform& t = GetTransform();
  // Undoes position and rotation only, so the object's scale stays in the baked vertices; AddData
  // later passes the same kind of pose.
  Matrix4 toLocal = glm::inverse(TRS(t.Position(), t.Rotation(), Vec3::One));
  NavMeshGeometry local;
  local.AddTriangles(world.vertices, world.indices, toLocal);
  auto data = NavMeshData::Bake(dataName.empty() ? Name() : dataName, std::move(local), settings);
  if (!data) return false;
  SetData(std::move(data));
  return true;
}

void NavMeshSurface::AddData() {
  if (_instance != 0 || !_data) return;
  const Transform& t = GetTransform();
  _instance = NavigationSystem::Of(Engine::Current()).AddData(_data, t.Position(), t.Rotation());
}

void NavMeshSurface::RemoveData() {
  if (_instance == 0) return;
  // The id is cleared even when the engine or the system is already gone.
  if (Engine::Exists())
    if (auto* s = Engine::Current().GetSubsystem<NavigationSystem>()) s->RemoveData(_instance);
  _instance = 0;
}

}  // namespace Platform
