/*
 * Opens an SDL window with an OpenGL context and turns SDL events into the engine's pointer, back
 * key, focus and pause calls. Open builds the window in steps and undoes the earlier ones when a
 * later one fails; the destructor undoes them all. PumpEvents drains the event queue on each call,
 * mapping SDL's finger ids to small numbers, with 0 kept for the mouse, and flipping y to count
 * from the bottom.
 */
#include "platform/window/Window.h"

#include <cstdlib>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace Platform {

namespace {
constexpr const char* kHeadlessHint =
    "Run with --headless for the null renderer, set SDL_VIDEODRIVER=offscreen to draw without a display, "
    "or start the game under xvfb-run.";
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    error = std::string("No display found") + (driver ? std::string(" (SDL_VIDEODRIVER=") + driver + ")" : "") +
            ": " + SDL_GetError() + ". " + kHeadlessHint;
    return nullptr;
  }
  // SDL falls back to its offscreen driver when there is no display; a window
  // nobody can see only makes sense when it was asked for.
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const char* chosen = SDL_GetCurrentVideoDriver();
  if (chosen && std::string_view(chosen) == "offscreen" && !(asked && std::string_view(asked) == "offscreen")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = std::string("No display found. ") + kHeadlessHint;
    return nullptr;
  }
  // Set before SDL_CreateWindow, since SDL reads the OpenGL attributes when it creates the window
  // and the context.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 5);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL;
  flags |= options.resizable ? static_cast<Uint32>(SDL_WINDOW_RESIZABLE) : 0u;
  flags |= static_cast<Uint32>(options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, flags);
  if (!window) {
    error = std::string("Cannot open a window: ") + SDL_GetError() + ". " + kHeadlessHint;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    error = std::string("No OpenGL 4.5 core context: ") + SDL_GetError() + ". " + kHeadlessHint;
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GL_MakeCurrent(window, context);
  // From here the object owns the window, the context and the video subsystem, so its destructor
  // does the cleanup.
  std::unique_ptr<Window> w(new Window(window, context));
  // Needs the context made current above; a refused vsync does not stop the window from opening.
  w->SetVsync(options.vsync);
  Log::Info("window {}x{} on the '{}' video driver", options.width, options.height, SDL_GetCurrentVideoDriver());
  return w;
}

Window::~Window() {
  SDL_GL_DeleteContext(_context);
  SDL_DestroyWindow(_window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::SetVsync(bool on) {
  // Adaptive vsync first, then plain; drivers without either just run free.
  if (on && SDL_GL_SetSwapInterval(-1) == 0) return true;
  return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
}

void Window::Present() { SDL_GL_SwapWindow(_window); }

void Window::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(_window, &width, &height); }

int Window::FingerFor(SDL_FingerID id) {
  auto it = _fingers.find(id);
  if (it != _fingers.end()) return it->second;
  int next = 1;  // finger 0 is the mouse
  // Takes the smallest number not in use: with fingers 1 and 2 down and 1 lifted, the next touch
  // becomes 1 while the other stays 2. The break leaves the loop before the free number is
  // advanced.
  for (bool taken = true; taken; ++next) {
    taken = false;
    for (auto& [sdl, ours] : _fingers) taken |= ours == next;
    if (!taken) break;
  }
  _fingers[id] = next;
  return next;
}

void Window::ReleaseFinger(SDL_FingerID id) { _fingers.erase(id); }

bool Window::PumpEvents(Engine& engine) {
  Input& input = engine.GetInput();
  int w = 0, h = 0;
  SDL_GetWindowSize(_window, &w, &h);
  if (w != input.ScreenWidth() || h != input.ScreenHeight()) input.SetScreenSize(w, h);
  // SDL counts y from the top, the engine from the bottom: in a window 720 high, 20 becomes 700.
  auto fromWindow = [&](float x, float y) { return Vector2{x, static_cast<float>(h) - y}; };

  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // The hook sees every event and may swallow it, except quit and window events, which are
    // handled below whatever it answers.
    if (_eventHook && _eventHook(e) && e.type != SDL_QUIT && e.type != SDL_WINDOWEVENT) continue;
    switch (e.type) {
      // The loop goes on, so events queued behind the quit are still handled.
      case SDL_QUIT: open = false; break;
      case SDL_KEYDOWN:
        // Repeats are ignored, so holding the key counts as one press.
        if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
          input.PushBackKey();
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        // Touch screens also send mouse copies of each touch; the finger events carry them.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        // Drops an up whose press was already cancelled by losing focus, and a second down with no
        // up between.
        if (down == _mouseDown) break;
        _mouseDown = down;
        input.PushPointer({0, down ? PointerEventType::Down : PointerEventType::Up,
                           fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
        break;
      }
      case SDL_MOUSEMOTION:
        // Plain hovering is not reported; only movement with the button held is.
        if (e.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown) break;
        input.PushPointer(
            {0, PointerEventType::Move, fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Finger positions come as fractions of the window: 0.25 across a width of 1280 is 320.
        Vector2 p = fromWindow(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h));
        int finger = FingerFor(e.tfinger.fingerId);
        PointerEventType type = e.type == SDL_FINGERDOWN     ? PointerEventType::Down
                                : e.type == SDL_FINGERMOTION ? PointerEventType::Move
                                                             : PointerEventType::Up;
        input.PushPointer({finger, type, p});
        // Done after the up is pushed, so the number becomes free only once its touch has ended.
        if (type == PointerEventType::Up) ReleaseFinger(e.tfinger.fingerId);
        break;
      }
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED: input.SetScreenSize(e.window.data1, e.window.data2); break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: engine.SendApplicationFocus(true); break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            // A finger held while focus goes away never sees its release.
            if (_mouseDown) input.PushPointer({0, PointerEventType::Cancel, input.MousePosition()});
            // Cleared so that the button's later release is ignored and the touch does not end
            // twice.
            _mouseDown = false;
            engine.SendApplicationFocus(false);
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            if (!_paused) engine.SendApplicationPause(_paused = true);
            break;
          // Several of these may follow one minimize; the flag lets only the first send the
          // resume.
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_MAXIMIZED:
            if (_paused) engine.SendApplicationPause(_paused = false);
            break;
          default: break;
        }
        break;
      default: break;
    }
  }
  return open;
}

}  // namespace Platform
