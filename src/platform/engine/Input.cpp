/*
 * Turns raw pointer events into touch phases and mouse state for each frame, and can play such
 * events from a JSON script. PushPointer only queues; BeginFrame drains the queue into one Finger
 * per id, then rebuilds both touch lists and the mouse flags from those fingers. An event that
 * would hide a phase waits in _carried for the next frame. Parse checks and sorts a script's
 * events, and Feed queues the due ones, so it must run before BeginFrame for them to count in that
 * frame.
 */
#include "platform/engine/Input.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/engine/Files.h"
#include "platform/engine/JsonNumber.h"
#include "platform/engine/Log.h"

namespace Platform {

Input::Input() {
  // Starting room, not limits: the lists still grow past these sizes.
  _pending.reserve(64);
  _carried.reserve(64);
  _heldFingers.reserve(10);
  _fingers.reserve(10);
  _touches.reserve(10);
  _allTouches.reserve(10);
}

void Input::PushPointer(const PointerEvent& e) { _pending.push_back(e); }

void Input::SetScreenSize(int width, int height) {
  // Both sides stay at 1 or more, so the scale in Feed cannot become zero or negative.
  _screenWidth = std::max(1, width);
  _screenHeight = std::max(1, height);
}

// The reference points into _fingers and is good only until that list next grows or shrinks, so
// BeginFrame asks again for each event.
Input::Finger& Input::FingerFor(int id) {
  for (auto& f : _fingers)
    if (f.id == id) return f;
  _fingers.push_back(Finger{id});
  return _fingers.back();
}

// Takes effect within the frame by editing _touches directly, while _allTouches keeps the finger
// for the UI. The id in _blocked then filters later frames until BeginFrame drops it.
void Input::BlockFinger(int fingerId) {
  if (!IsFingerBlocked(fingerId)) _blocked.push_back(fingerId);
  std::erase_if(_touches, [fingerId](const Touch& t) { return t.fingerId == fingerId; });
  if (fingerId == 0) _mouseHeld = _mouseDown = _mouseUp = false;
}

bool Input::IsFingerBlocked(int fingerId) const {
  return std::find(_blocked.begin(), _blocked.end(), fingerId) != _blocked.end();
}

void Input::BeginFrame() {
  // Fingers that ended last frame are gone now.
  std::erase_if(_fingers, [this](const Finger& f) {
    // An ended finger lives through one whole frame so its last phase can be read. Its block goes
    // with it, so the next press with the same id starts free.
    bool gone = f.ended || f.canceled;
    if (gone) std::erase(_blocked, f.id);
    return gone;
  });
  for (auto& f : _fingers) {
    f.began = false;
    // The base for deltaPosition: several moves in one frame add up to a single difference from
    // here.
    f.lastFramePosition = f.position;
  }
  _mouseDown = _mouseUp = false;
  // A flag, not a count, so several back presses between two frames read as one.
  _backDown = std::exchange(_backPending, false);

  // Events held back last frame come first, in their order.
  _carried.swap(_pending);
  // After the swap _pending has the held events and _carried the new arrivals, so appending puts
  // the oldest first.
  _pending.insert(_pending.end(), _carried.begin(), _carried.end());
  _carried.clear();
  _heldFingers.clear();
  for (const PointerEvent& e : _pending) {
    // A finger shows one begin or one end per frame: a press and release
    // inside one frame report Began now and Ended on the next, so every touch
    // that begins is seen to end. Later events of a held finger wait too.
    if (std::find(_heldFingers.begin(), _heldFingers.end(), e.fingerId) != _heldFingers.end()) {
      _carried.push_back(e);
      continue;
    }
    Finger& f = FingerFor(e.fingerId);
    // Down, Up, Down for one finger in a single frame thus takes three frames: Began, then Ended
    // with the second Down held again, then Began.
    bool secondChange = (e.type == PointerEventType::Down && (f.ended || f.canceled || f.began)) ||
                        ((e.type == PointerEventType::Up || e.type == PointerEventType::Cancel) && f.began);
    if (secondChange) {
      _heldFingers.push_back(e.fingerId);
      _carried.push_back(e);
      continue;
    }
    switch (e.type) {
      case PointerEventType::Down:
        f.down = true;
        f.began = true;
        f.ended = f.canceled = false;
        f.position = f.lastFramePosition = e.position;
        break;
      case PointerEventType::Move:
        if (f.down) f.position = e.position;
        break;
      case PointerEventType::Up:
        if (f.down) {
          f.position = e.position;
          f.down = false;
          f.ended = true;
        }
        break;
      case PointerEventType::Cancel:
        if (f.down) {
          f.down = false;
          f.canceled = true;
        }
        break;
    }
    if (e.fingerId == 0) {
      // Follows finger 0 even when it is not pressed, since a Move without a press also gets here.
      _mousePosition = e.position;
      if (e.type == PointerEventType::Down) _mouseDown = true;
      if (e.type == PointerEventType::Up) _mouseUp = true;
    }
  }
  _pending.clear();
  // Drops the entries FingerFor made for events without a press, such as a hovering mouse, before
  // they can become touches.
  std::erase_if(_fingers, [](const Finger& f) { return !f.down && !f.ended && !f.canceled; });

  _allTouches.clear();
  for (const auto& f : _fingers) {
    Touch t;
    t.fingerId = f.id;
    t.position = f.position;
    // A finger that began this frame reports no movement even if moves followed the press; its
    // position is still the latest one.
    t.deltaPosition = f.began ? Vector2{0, 0} : f.position - f.lastFramePosition;
    // Begin and end win over movement: a finger lifted 5 pixels from its last position reads
    // Ended, with those 5 pixels in deltaPosition.
    if (f.began)
      t.phase = TouchPhase::Began;
    else if (f.canceled)
      t.phase = TouchPhase::Canceled;
    else if (f.ended)
      t.phase = TouchPhase::Ended;
    else if (t.deltaPosition != Vector2{0, 0})
      t.phase = TouchPhase::Moved;
    else
      t.phase = TouchPhase::Stationary;
    _allTouches.push_back(t);
  }
  _touches.clear();
  for (const Touch& t : _allTouches)
    if (!IsFingerBlocked(t.fingerId)) _touches.push_back(t);
  const Finger* mouse = nullptr;
  for (const auto& f : _fingers)
    if (f.id == 0) mouse = &f;
  // In the frame of a release the button reads both held and up; a cancel gives neither.
  _mouseHeld = mouse && (mouse->down || mouse->ended);
  if (IsFingerBlocked(0)) _mouseHeld = _mouseDown = _mouseUp = false;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file) {
  auto text = Files::ReadText(file);
  if (!text) {
    Log::Error("input script {} cannot be read", file.string());
    return std::nullopt;
  }
  return Parse(*text, file.string());
}

namespace {
// Why `e` (event `index` of the list) is not a usable event, or empty.
std::string CheckEvent(const nlohmann::json& e, size_t index) {
  // Parse reads the fields without further checks once this passes, so a test loosened here must
  // be matched there. Position and finger may be absent and then count as 0.
  const std::string where = "event " + std::to_string(index);
  if (!e.is_object()) return where + " must be an object";
  auto t = e.find("t");
  if (t == e.end() || !t->is_number() || !std::isfinite(t->get<double>()))
    return where + " field 't' must be a number of seconds";
  auto type = e.find("type");
  if (type == e.end() || !type->is_string()) return where + " field 'type' must be a string";
  for (const char* axis : {"x", "y"})
    if (auto v = e.find(axis); v != e.end() && !Json::ToFloat(*v))
      return where + " field '" + axis + "' must be a number";
  if (auto f = e.find("finger"); f != e.end()) {
    auto finger = Json::ToInteger<int>(*f);
    if (!finger || *finger < 0) return where + " field 'finger' must be a whole number from 0";
  }
  return {};
}
}  // namespace

std::optional<InputScript> InputScript::Parse(const std::string& json, const std::string& sourceName) {
  std::string error;
  auto parsed = Json::Parse(json, &error);
  if (!parsed) {
    Log::Error("input script {}: {}", sourceName, error);
    return std::nullopt;
  }
  const nlohmann::json& doc = *parsed;
  auto fail = [&sourceName](const std::string& why) {
    Log::Error("input script {}: {}", sourceName, why);
    return std::nullopt;
  };
  if (!doc.is_object()) return fail("must be an object with an \"events\" list");
  InputScript script;
  if (auto s = doc.find("screen"); s != doc.end()) {
    // Answers 0 for anything unusable, which no valid side can be: [540, 0.5] gives a height of 0
    // and the script is refused. The array test must come before the indexing.
    auto side = [&s](size_t i) -> float {
      if (!s->is_array() || s->size() != 2 || !(*s)[i].is_number()) return 0;
      double v = (*s)[i].get<double>();
      return std::isfinite(v) && v >= 1 && v <= 100000 ? static_cast<float>(v) : 0;
    };
    float w = side(0), h = side(1);
    if (w <= 0 || h <= 0) return fail("field 'screen' must be [width, height] in pixels");
    script._screen = Vector2{w, h};
  }
  auto events = doc.find("events");
  if (events == doc.end() || !events->is_array()) return fail("field 'events' must be a list");
  constexpr double kTapLength = 2.0 / 60.0;  // two frames at 60 fps
  for (size_t i = 0; i < events->size(); ++i) {
    const nlohmann::json& e = (*events)[i];
    if (std::string why = CheckEvent(e, i); !why.empty()) return fail(why);
    Event ev;
    ev.time = e.at("t").get<double>();
    ev.type = e.at("type").get<std::string>();
    auto axis = [&e](const char* name) { return e.contains(name) ? *Json::ToFloat(e.at(name)) : 0.0f; };
    ev.position = {axis("x"), axis("y")};
    if (auto f = e.find("finger"); f != e.end()) ev.finger = *Json::ToInteger<int>(*f);
    if (ev.type == "tap") {
      // A tap at 1.0 is stored as a down at 1.0 and an up at about 1.033, so Feed never meets the
      // type "tap".
      Event down = ev, up = ev;
      down.type = "down";
      up.type = "up";
      up.time += kTapLength;
      script._events.push_back(down);
      script._events.push_back(up);
    } else if (ev.type == "down" || ev.type == "move" || ev.type == "up" || ev.type == "cancel" || ev.type == "back") {
      script._events.push_back(ev);
    } else {
      return fail("event " + std::to_string(i) + " field 'type' is unknown: '" + ev.type + "'");
    }
  }
  // Feed stops at the first event not yet due, so order matters, and a tap's up may belong after
  // events listed later. The stable sort keeps list order for equal times.
  std::stable_sort(script._events.begin(), script._events.end(),
                   [](const Event& a, const Event& b) { return a.time < b.time; });
  return script;
}

// _next only moves forward, so an event is pushed once even if `now` repeats or goes back. With a
// script screen 540 wide and a run 1080 wide, x 270 is fed as 540.
void InputScript::Feed(Input& input, double now) {
  // Positions were written for the script's screen; the run's may differ.
  Vector2 scale{1, 1};
  if (_screen)
    scale = {static_cast<float>(input.ScreenWidth()) / _screen->x, static_cast<float>(input.ScreenHeight()) / _screen->y};
  while (_next < _events.size() && _events[_next].time <= now) {
    const Event& e = _events[_next++];
    if (e.type == "back") {
      input.PushBackKey();
      continue;
    }
    PointerEvent pe;
    pe.fingerId = e.finger;
    pe.position = e.position * scale;
    // Parse admits no other types and "back" has left the loop body above, so the last case is
    // "cancel".
    pe.type = e.type == "down" ? PointerEventType::Down
              : e.type == "move" ? PointerEventType::Move
              : e.type == "up"   ? PointerEventType::Up
                                 : PointerEventType::Cancel;
    input.PushPointer(pe);
  }
}

}  // namespace Platform
