/*
 * Builds a row of dots from a template under one parent, then lights the first n of them. Setup
 * has to run first, since the progress calls act on the handles it collected, and dot i in that
 * list stands for step i + 1.
 */
#include "ui/hud/LevelProgress.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"

namespace UI {

void LevelProgress::Setup(int count) {
  Platform::GameObject* parent = _progressParent.GetAlive();
  // Cleared before the parent is tested, so a lost parent leaves an empty row and no handles to
  // former dots.
  _progressPoints.clear();
  if (!parent) return;
  Platform::Engine& engine = Platform::Engine::Current();
  std::vector<Platform::Transform*> children = parent->GetTransform().Children();
  for (Platform::Transform* child : children) {
    // Destroy is deferred; take the old dots out of the row now.
    child->GetGameObject().SetActive(false);
    engine.Destroy(&child->GetGameObject());
  }
  for (int i = 0; i < count; ++i) {
    Platform::GameObject* go = engine.Instantiate(_progressPointPrefab, &parent->GetTransform());
    ProgressPoint* point = go ? go->GetComponent<ProgressPoint>() : nullptr;
    if (!point) {
      Platform::Log::Error("LevelProgress: the dot template {} holds no dot", _progressPointPrefab.path);
      if (go) engine.Destroy(go);
      return;
    }
    point->SetState(false);
    _progressPoints.emplace_back(point);
  }
}

void LevelProgress::SetProgress(int count) {
  _progress = count;
  // The cast keeps the comparison signed: compared as size_t, a count of -1 would turn huge and
  // light the whole row. With 5 dots, a count of 2 lights dots 0 and 1.
  for (size_t i = 0; i < _progressPoints.size(); ++i)
    if (ProgressPoint* p = _progressPoints[i].GetAlive()) p->SetState(static_cast<int>(i) < count);
}

void LevelProgress::SetProgressNoAnimations(int count) {
  _progress = count;
  for (size_t i = 0; i < _progressPoints.size(); ++i)
    if (ProgressPoint* p = _progressPoints[i].GetAlive()) p->SetStateNoAnimation(static_cast<int>(i) < count);
}

ProgressPoint* LevelProgress::Point(int index) const {
  if (index < 0 || index >= ProgressPoints()) return nullptr;
  return _progressPoints[static_cast<size_t>(index)].GetAlive();
}

}  // namespace UI
