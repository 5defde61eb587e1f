#include "platform/engine/Input.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"

namespace Platform {

Input::Input() {
  _pending.reserve(64);
  _fingers.reserve(10);
  _touches.reserve(10);
}

void Input::PushPointer(const PointerEvent& e) { _pending.push_back(e); }

void Input::SetScreenSize(int width, int height) {
  _screenWidth = std::max(1, width);
  _screenHeight = std::max(1, height);
}

Input::Finger& Input::FingerFor(int id) {
  for (auto& f : _fingers)
    if (f.id == id) return f;
  _fingers.push_back(Finger{id});
  return _fingers.back();
}

void Input::BlockFinger(int fingerId) {
  if (!IsFingerBlocked(fingerId)) _blocked.push_back(fingerId);
}

bool Input::IsFingerBlocked(int fingerId) const {
  return std::find(_blocked.begin(), _blocked.end(), fingerId) != _blocked.end();
}

void Input::BeginFrame() {
  // Fingers that ended last frame are gone now.
  std::erase_if(_fingers, [this](const Finger& f) {
    bool gone = f.ended || f.canceled;
    if (gone) std::erase(_blocked, f.id);
    return gone;
  });
  for (auto& f : _fingers) {
    f.began = false;
    f.lastFramePosition = f.position;
  }
  _mouseDown = _mouseUp = false;
  _backDown = std::exchange(_backPending, false);

  for (const PointerEvent& e : _pending) {
    Finger& f = FingerFor(e.fingerId);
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
      _mousePosition = e.position;
      if (e.type == PointerEventType::Down) _mouseDown = true;
      if (e.type == PointerEventType::Up) _mouseUp = true;
    }
  }
  _pending.clear();
  std::erase_if(_fingers, [](const Finger& f) { return !f.down && !f.ended && !f.canceled; });

  _touches.clear();
  for (const auto& f : _fingers) {
    Touch t;
    t.fingerId = f.id;
    t.position = f.position;
    t.deltaPosition = f.began ? Vector2{0, 0} : f.position - f.lastFramePosition;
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
    _touches.push_back(t);
  }
  const Finger* mouse = nullptr;
  for (const auto& f : _fingers)
    if (f.id == 0) mouse = &f;
  _mouseHeld = mouse && (mouse->down || mouse->ended);
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file) {
  auto text = Files::ReadText(file);
  if (!text) {
    Log::Error("input script {} cannot be read", file.string());
    return std::nullopt;
  }
  return Parse(*text, file.string());
}

std::optional<InputScript> InputScript::Parse(const std::string& json, const std::string& sourceName) {
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(json);
  } catch (const nlohmann::json::parse_error& e) {
    Log::Error("input script {}: {}", sourceName, e.what());
    return std::nullopt;
  }
  InputScript script;
  try {
    if (doc.contains("screen")) {
      auto& s = doc.at("screen");
      script._screen = Vector2{s.at(0).get<float>(), s.at(1).get<float>()};
    }
    constexpr double kTapLength = 2.0 / 60.0;  // two frames at 60 fps
    for (auto& e : doc.at("events")) {
      Event ev;
      ev.time = e.at("t").get<double>();
      ev.type = e.at("type").get<std::string>();
      ev.position = {e.value("x", 0.0f), e.value("y", 0.0f)};
      ev.finger = e.value("finger", 0);
      if (ev.type == "tap") {
        Event down = ev, up = ev;
        down.type = "down";
        up.type = "up";
        up.time += kTapLength;
        script._events.push_back(down);
        script._events.push_back(up);
      } else if (ev.type == "down" || ev.type == "move" || ev.type == "up" || ev.type == "cancel" || ev.type == "back") {
        script._events.push_back(ev);
      } else {
        Log::Error("input script {}: unknown event type '{}'", sourceName, ev.type);
        return std::nullopt;
      }
    }
  } catch (const nlohmann::json::exception& e) {
    Log::Error("input script {}: {}", sourceName, e.what());
    return std::nullopt;
  }
  std::stable_sort(script._events.begin(), script._events.end(),
                   [](const Event& a, const Event& b) { return a.time < b.time; });
  return script;
}

void InputScript::Feed(Input& input, double now) {
  while (_next < _events.size() && _events[_next].time <= now) {
    const Event& e = _events[_next++];
    if (e.type == "back") {
      input.PushBackKey();
      continue;
    }
    PointerEvent pe;
    pe.fingerId = e.finger;
    pe.position = e.position;
    pe.type = e.type == "down" ? PointerEventType::Down
              : e.type == "move" ? PointerEventType::Move
              : e.type == "up"   ? PointerEventType::Up
                                 : PointerEventType::Cancel;
    input.PushPointer(pe);
  }
}

}  // namespace Platform
