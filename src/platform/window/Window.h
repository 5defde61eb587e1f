#pragma once
// The desktop window that stands in for the phone's screen: an SDL2 window
// with an OpenGL 4.5 core context, and the events that become the engine's
// input. The mouse's left button is finger 0 (touch screens give fingers 1
// and up), Escape is the back key, losing focus and minimising are the
// application's focus and pause notices. Positions go to Input with the
// origin at the bottom-left.
#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Platform {

class Engine;

struct WindowOptions {
  std::string title = "Vantage";
  int width = 540;  // portrait, like the phone
  int height = 960;
  bool resizable = true;
  bool hidden = false;  // for screenshots and tests
  bool vsync = true;
};

class Window final {
 public:
  // Null with `error` set when there is no display, no usable video driver or
  // no OpenGL 4.5 context; the message says how to run without a display.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Sees each event before the engine does; answering true keeps a key,
  // mouse or finger event from the engine (quit and window events always
  // reach it). The app installs one for tools drawn over the game.
  using EventHook = std::function<bool(const SDL_Event&)>;
  void SetEventHook(EventHook hook) { _eventHook = std::move(hook); }

  // Hands every pending event to the engine; false once the window was closed.
  bool PumpEvents(Engine& engine);
  void Present();
  // Size in pixels of the drawable area.
  void DrawableSize(int& width, int& height) const;
  bool SetVsync(bool on);
  [[nodiscard]] SDL_Window* Native() const noexcept { return _window; }

 private:
  Window(SDL_Window* window, SDL_GLContext context) : _window(window), _context(context) {}
  int FingerFor(SDL_FingerID id);
  void ReleaseFinger(SDL_FingerID id);

  SDL_Window* _window;
  SDL_GLContext _context;
  std::map<SDL_FingerID, int> _fingers;
  EventHook _eventHook;
  bool _mouseDown = false;
  bool _paused = false;
};

}  // namespace Platform
