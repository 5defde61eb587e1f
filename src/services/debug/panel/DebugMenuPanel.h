#pragma once
// Draws the debug menu, the overlay's labels and the console with Dear ImGui,
// inside a frame the caller has begun (ImGui::NewFrame) and will render.
// Knows no backend: the window hooks and the headless panel bring their own.
#include <map>
#include <optional>
#include <string>

namespace Game::Debug {

class DebugMenuPanel final {
 public:
  struct Rect {
    float x0, y0, x1, y1;
  };

  // Everything of this frame: the menu when open, the labels, the console.
  void Draw();
  // Where the control of this label was drawn in the last frame (for scripted clicks).
  [[nodiscard]] std::optional<Rect> LastRectOf(const std::string& label) const;
  // The tab to show next frame (-1: leave the tab bar as it is).
  void SelectTab(int tab) noexcept { _selectTab = tab; }

 private:
  void DrawMenu();
  void DrawLabels();
  void DrawConsole();
  void Note(const char* label);

  std::map<std::string, Rect> _rects;
  int _selectTab = -1;
  int _shownTab = -1;
  const void* _shownMenu = nullptr;  // a new menu opens on its own tab
};

}  // namespace Game::Debug
