/*
 * Walks transform hierarchies to remove children, set layers, index objects by name and build
 * paths. For a path, GetFullPath climbs from the object to its root, and at each level PathName
 * compares the name with those from Siblings to decide whether a rank is needed.
 */
#include "core/utils/TransformExtension.h"

#include <fmt/format.h>

#include <deque>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace Game {
using Platform::Engine;
using Platform::GameObject;
using Platform::Transform;

namespace {

constexpr std::string_view kCloneSuffix = "(Clone)";

std::string WithoutClone(std::string name) {
  // The search resumes at the erased spot because the rest of the name has moved there;
  // "A(Clone)(Clone)" thus becomes "A". The suffix is removed wherever it stands, not just at the
  // end.
  for (size_t at = name.find(kCloneSuffix); at != std::string::npos; at = name.find(kCloneSuffix, at))
    name.erase(at, kCloneSuffix.size());
  return name;
}

// The objects that share a parent (or the scene roots) with this one.
std::vector<const Transform*> Siblings(const Transform& t) {
  std::vector<const Transform*> out;
  if (const Transform* parent = t.Parent()) {
    out.assign(parent->Children().begin(), parent->Children().end());
  } else if (Engine::Exists()) {
    // Roots already being destroyed are left out, so they neither force a rank nor shift the ranks
    // of the others.
    for (GameObject* root : Engine::Current().Roots())
      if (root && !root->IsDestroying()) out.push_back(&root->GetTransform());
  }
  return out;
}

// The name as it stands in a path, with a rank where siblings collide.
std::string PathName(const Transform& t, bool stripClone) {
  // Siblings are compared by their cleaned names, so with stripClone set "Box" and "Box(Clone)"
  // collide and both get a rank.
  auto clean = [stripClone](const Transform& x) {
    return stripClone ? WithoutClone(x.GetGameObject().Name()) : x.GetGameObject().Name();
  };
  std::string name = clean(t);
  int rank = -1, same = 0;
  // For siblings Box, Wall, Box the last one finds rank 1 and same 2, giving "Box[1]". The rank
  // depends on sibling order, and stays -1, adding nothing, if the transform is not in the list.
  for (const Transform* s : Siblings(t)) {
    if (clean(*s) != name) continue;
    if (s == &t) rank = same;
    ++same;
  }
  if (same > 1 && rank >= 0) name += fmt::format("[{}]", rank);
  return name;
}

}  // namespace

void TransformExtension::RemoveChildren(Transform& transform) {
  for (Transform* child : transform.Children()) Platform::Destroy(&child->GetGameObject());
}

void TransformExtension::RemoveChildrenImmediate(Transform& transform) {
  // The loop runs over a copy, so a child leaving the parent's list as it is destroyed cannot
  // upset the iteration.
  std::vector<Transform*> children = transform.Children();
  for (Transform* child : children) Engine::Current().DestroyImmediate(&child->GetGameObject());
}

void TransformExtension::SetLayer(Transform& transform, int layer) {
  transform.GetGameObject().SetLayer(layer);
  for (Transform* child : transform.Children()) SetLayer(*child, layer);
}

void TransformExtension::FillChildrenNames(Transform& transform,
                                           std::unordered_map<std::string, Transform*>& names) {
  std::deque<Transform*> queue{&transform};
  while (!queue.empty()) {
    Transform* t = queue.front();
    queue.pop_front();
    // try_emplace leaves an existing entry alone; with the queue's breadth-first order, the
    // shallowest transform of a name is kept.
    names.try_emplace(t->GetGameObject().Name(), t);
    for (Transform* child : t->Children()) queue.push_back(child);
  }
}

std::string TransformExtension::GetFullPath(const Transform& transform) {
  // The object's own name keeps its "(Clone)": Level(Clone) holding Enemy(Clone) gives
  // "Level/Enemy(Clone)".
  std::string path = PathName(transform, false);
  for (const Transform* t = transform.Parent(); t; t = t->Parent()) path = fmt::format("{}/{}", PathName(*t, true), path);
  return path;
}

void HierarchyUtils::SetLayerRecursively(GameObject* object, int newLayer) {
  if (!object) return;
  object->SetLayer(newLayer);
  for (Transform* child : object->GetTransform().Children())
    if (child) SetLayerRecursively(&child->GetGameObject(), newLayer);
}

}  // namespace Game
