#pragma once
// The debug panel on an ImGui context of its own with no backend: fonts are
// built, frames are laid out and rendered to draw lists nobody shows. For
// headless runs and tests; the mouse is scripted.
#include "services/debug/panel/DebugMenuPanel.h"

struct ImGuiContext;

namespace Game::Debug {

class HeadlessPanel final {
 public:
  HeadlessPanel(float width, float height);
  ~HeadlessPanel();
  HeadlessPanel(const HeadlessPanel&) = delete;
  HeadlessPanel& operator=(const HeadlessPanel&) = delete;

  // One frame with the mouse at (x, y), held down or not.
  void Frame(float x = -1, float y = -1, bool down = false);
  // Presses and releases the control drawn with this label: three frames.
  bool Click(const char* label);
  [[nodiscard]] DebugMenuPanel& Panel() noexcept { return _panel; }
  // Triangles rendered in the last frame.
  [[nodiscard]] int LastVertexCount() const noexcept { return _vertices; }

 private:
  ImGuiContext* _context = nullptr;
  DebugMenuPanel _panel;
  int _vertices = 0;
};

}  // namespace Game::Debug
