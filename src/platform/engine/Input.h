#pragma once
// Touches and keys for the current frame. Positions are screen pixels with the
// origin at the bottom-left corner (y grows upwards). The mouse is finger 0.
// Sources (the window, or a script in headless runs) push raw pointer events;
// BeginFrame turns what arrived since the last frame into touch phases.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace Platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position{0, 0};
  Vector2 deltaPosition{0, 0};
};

enum class PointerEventType { Down, Move, Up, Cancel };

struct PointerEvent {
  int fingerId = 0;
  PointerEventType type = PointerEventType::Down;
  Vector2 position{0, 0};
};

class Input {
 public:
  Input();

  // Raw events from a source, applied at the next BeginFrame.
  void PushPointer(const PointerEvent& e);
  void PushBackKey() { _backPending = true; }
  void SetScreenSize(int width, int height);

  // Called by the engine at the start of each frame.
  void BeginFrame();

  // Gameplay's touches and mouse: a finger the UI took (BlockFinger) is left
  // out, and while finger 0 is taken the mouse button reads as up.
  [[nodiscard]] int TouchCount() const noexcept { return static_cast<int>(_touches.size()); }
  [[nodiscard]] const Touch& GetTouch(int index) const { return _touches.at(static_cast<size_t>(index)); }
  [[nodiscard]] const std::vector<Touch>& Touches() const noexcept { return _touches; }
  // Every touch of this frame, taken or not: what the UI itself reads.
  [[nodiscard]] const std::vector<Touch>& AllTouches() const noexcept { return _allTouches; }
  [[nodiscard]] bool GetMouseButton(int button) const noexcept { return button == 0 && _mouseHeld; }
  [[nodiscard]] bool GetMouseButtonDown(int button) const noexcept { return button == 0 && _mouseDown; }
  [[nodiscard]] bool GetMouseButtonUp(int button) const noexcept { return button == 0 && _mouseUp; }
  [[nodiscard]] Vector2 MousePosition() const noexcept { return _mousePosition; }
  // The back key (Escape on the desktop) was pressed this frame.
  [[nodiscard]] bool BackKeyDown() const noexcept { return _backDown; }
  [[nodiscard]] int ScreenWidth() const noexcept { return _screenWidth; }
  [[nodiscard]] int ScreenHeight() const noexcept { return _screenHeight; }
  // The UI takes a finger that pressed on it, until the finger ends; gameplay
  // queries stop seeing it at once.
  void BlockFinger(int fingerId);
  [[nodiscard]] bool IsFingerBlocked(int fingerId) const;

 private:
  struct Finger {
    int id = 0;
    bool down = false;
    bool began = false;
    bool ended = false;
    bool canceled = false;
    Vector2 position{0, 0};
    Vector2 lastFramePosition{0, 0};
  };
  Finger& FingerFor(int id);

  std::vector<PointerEvent> _pending;
  // Events held for the next frame, and the fingers they belong to.
  std::vector<PointerEvent> _carried;
  std::vector<int> _heldFingers;
  std::vector<Finger> _fingers;
  std::vector<Touch> _touches;
  std::vector<Touch> _allTouches;
  std::vector<int> _blocked;
  bool _backPending = false;
  bool _backDown = false;
  bool _mouseHeld = false, _mouseDown = false, _mouseUp = false;
  Vector2 _mousePosition{0, 0};
  int _screenWidth = 540;
  int _screenHeight = 960;
};

// A timed list of touches for headless runs and tests, in unscaled seconds:
//   {"screen": [540, 960],
//    "events": [{"t": 1.0, "type": "tap", "x": 270, "y": 480},
//               {"t": 2.0, "type": "down", "x": 100, "y": 200, "finger": 0},
//               {"t": 2.1, "type": "move", "x": 120, "y": 200},
//               {"t": 2.2, "type": "up", "x": 120, "y": 200},
//               {"t": 3.0, "type": "back"}]}
// "tap" is a down and, two frames of 1/60 s later, an up at the same point.
// Positions are in the pixels of "screen" when given (scaled to the run's
// screen as they are fed), else in the run's own pixels.
class InputScript {
 public:
  struct Event {
    double time = 0;
    std::string type;
    Vector2 position{0, 0};
    int finger = 0;
  };
  static std::optional<InputScript> Load(const std::filesystem::path& file);
  static std::optional<InputScript> Parse(const std::string& json, const std::string& sourceName);

  // Pushes every event due by `now` into `input`.
  void Feed(Input& input, double now);
  [[nodiscard]] bool Finished() const noexcept { return _next >= _events.size(); }
  [[nodiscard]] const std::vector<Event>& Events() const noexcept { return _events; }
  [[nodiscard]] std::optional<Vector2> ScreenSize() const { return _screen; }

 private:
  std::vector<Event> _events;
  size_t _next = 0;
  std::optional<Vector2> _screen;
};

}  // namespace Platform
