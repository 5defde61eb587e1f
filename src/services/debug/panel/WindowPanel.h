#pragma once
// The debug panel in the game's window: ImGui sees each event first, F1 opens
// the debug menu, and a press ImGui wants (over the panel) never reaches the
// game. Drawn at the end of each frame, before the window presents it.
#include <memory>
#include <string>

#include "services/debug/panel/DebugMenuPanel.h"

union SDL_Event;
struct SDL_Window;
struct ImGuiContext;

namespace Game::Debug {

class WindowPanel final {
 public:
  // On the window's current OpenGL context; null with `error` set when ImGui
  // cannot start on it.
  static std::unique_ptr<WindowPanel> Create(SDL_Window* window, std::string& error);
  ~WindowPanel();
  WindowPanel(const WindowPanel&) = delete;
  WindowPanel& operator=(const WindowPanel&) = delete;

  // True when the event is ImGui's (or F1's) and the game must not see it.
  bool HandleEvent(const SDL_Event& event);
  // Lays out and draws the panel into the current framebuffer.
  void Render();

 private:
  WindowPanel(SDL_Window* window, ImGuiContext* context) : _window(window), _context(context) {}

  SDL_Window* _window;
  ImGuiContext* _context;
  DebugMenuPanel _panel;
  bool _landscape = false;
  // The mouse as its events placed it: a window without focus (hidden,
  // offscreen) gets no position from the backend.
  bool _hasMouse = false;
  float _mouseX = 0, _mouseY = 0;
};

}  // namespace Game::Debug
