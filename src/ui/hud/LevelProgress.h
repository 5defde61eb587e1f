#pragma once
// The row of level progress dots, owned by the screen that shows it.
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scenes.h"
#include "ui/hud/ProgressPoint.h"

namespace UI {

class LevelProgress final {
 public:
  LevelProgress(Platform::Handle<Platform::GameObject> parent, Platform::Template pointTemplate)
      : _progressParent(parent), _progressPointPrefab(std::move(pointTemplate)) {}

  // Replaces the row with n dark dots.
  void Setup(int count);
  // Lights the first n dots, animated / at once.
  void SetProgress(int count);
  void SetProgressNoAnimations(int count);

  [[nodiscard]] int ProgressPoints() const noexcept { return static_cast<int>(_progressPoints.size()); }
  [[nodiscard]] int Progress() const noexcept { return _progress; }
  [[nodiscard]] ProgressPoint* Point(int index) const;

 private:
  Platform::Handle<Platform::GameObject> _progressParent;
  Platform::Template _progressPointPrefab;
  std::vector<Platform::Handle<ProgressPoint>> _progressPoints;
  int _progress = 0;
};

}  // namespace UI
