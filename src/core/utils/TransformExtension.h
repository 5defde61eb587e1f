#pragma once
// Operations on a transform's hierarchy.
#include <string>
#include <unordered_map>

#include "platform/engine/Transform.h"

namespace Game {

class TransformExtension final {
 public:
  TransformExtension() = delete;

  // Destroys every child's object at the end of the frame.
  static void RemoveChildren(Platform::Transform& transform);
  // Destroys every child's object at once.
  static void RemoveChildrenImmediate(Platform::Transform& transform);
  // The transform's object and all its descendants go on `layer`.
  static void SetLayer(Platform::Transform& transform, int layer);
  // name -> transform for the transform and every descendant, breadth first;
  // the first transform of a name wins and existing entries are kept.
  static void FillChildrenNames(Platform::Transform& transform,
                                std::unordered_map<std::string, Platform::Transform*>& names);
  // Root-to-object names joined by "/", "(Clone)" removed from the ancestors.
  // Where siblings share a name, each of them gets "[k]" (k: its rank among
  // the siblings of that name, from 0), so the path names one object; paths
  // without such collisions are the plain names. Saved enemy health is keyed
  // by it.
  [[nodiscard]] static std::string GetFullPath(const Platform::Transform& transform);
};

class HierarchyUtils final {
 public:
  HierarchyUtils() = delete;
  // As TransformExtension::SetLayer; an absent object is skipped.
  static void SetLayerRecursively(Platform::GameObject* object, int newLayer);
};

}  // namespace Game
