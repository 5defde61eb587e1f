/*
 * Plays an AnimatorController's state machines, one per layer, and reports to state behaviours and
 * event receivers. Tick steps each layer in turn: time advances, events passed on the way are
 * queued, behaviours are called and at most one transition starts; the queue is delivered after
 * the layers. Callbacks may call back into the animator, even to swap the controller, so the code
 * compares _controllerSerial and each layer's serial after them and stops when they moved.
 * Parameter values sit in _values at the same indices as the controller's parameters.
 */
#include "platform/animation/Animator.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace Platform {
namespace {

// A huge frame on a short looping state would otherwise replay its events
// hundreds of times in one update.
inline constexpr int kMaxLoopsPerUpdate = 8;

const char* TypeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Float:
      return "float";
    case AnimatorParameterType::Int:
      return "int";
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Trigger:
      return "trigger";
  }
  return "?";
}

}  // namespace

// Can be called from inside a behaviour callback. The raised serial tells the loops further up the
// stack that their layer references and indices are stale. A null controller leaves an animator
// with no layers.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  _controller = std::move(controller);
  ++_controllerSerial;
  _warned.clear();
  _values.clear();
  _layers.clear();
  if (_controller) {
    for (const auto& p : _controller->parameters) {
      ParameterValue v;
      v.f = p.defaultFloat;
      v.i = p.defaultInt;
      // A trigger starts unset even if its definition has a default of true; otherwise it could
      // fire a transition nobody asked for.
      v.b = p.type != AnimatorParameterType::Trigger && p.defaultBool;
      _values.push_back(v);
    }
    _layers.resize(_controller->layers.size());
  }
  // Comes after the resize, since it fills the layers from the controller's default states.
  ResetLayers();
  MakeControllerBehaviours();
}

bool Animator::LoadController(const std::string& resourcePath) {
  // A failed load returns before SetController, so the current controller keeps playing.
  auto controller = Engine::Current().GetResources().Load<AnimatorController>(resourcePath);
  if (!controller) {
    Log::Error("Animator on '{}': controller '{}' could not be loaded", Name(), resourcePath);
    return false;
  }
  SetController(std::move(controller));
  return true;
}

void Animator::ResetLayers() {
  if (!_controller) return;
  for (size_t l = 0; l < _layers.size(); ++l) {
    LayerState& L = _layers[l];
    // The serial survives the reset and goes up, so a StepLayer whose Update callback calls Rebind
    // sees that its layer changed.
    const uint32_t serial = L.serial + 1;
    L = LayerState();
    L.serial = serial;
    L.state = _controller->layers[l].defaultState;
    // The Enter callback is not made here; StepLayer makes it at the layer's next step.
    L.pendingEnter = L.state >= 0;
  }
}

void Animator::MakeControllerBehaviours() {
  // Behaviours may be running a callback right now (a behaviour that swaps the
  // controller); they are only released at the start of the next update.
  for (auto& slot : _behaviours)
    if (slot.fromController) _retired.push_back(std::move(slot.behaviour));
  // Drops the slots emptied above. Behaviours attached with AddBehaviour stay and apply again
  // wherever the new controller has a state with the same hash on the same layer.
  std::erase_if(_behaviours, [](const BehaviourSlot& s) { return s.fromController; });
  if (!_controller) return;
  for (size_t l = 0; l < _controller->layers.size(); ++l) {
    for (const auto& state : _controller->layers[l].states) {
      for (const auto& def : state.behaviours) {
        if (auto b = StateBehaviours::Create(def.type, def.settings))
          _behaviours.push_back({static_cast<int>(l), state.nameHash, true, std::move(b)});
      }
    }
  }
}

// The animator takes ownership and the returned pointer is only borrowed. The state is not looked
// up, so a name that matches nothing gives a behaviour that is never called.
StateMachineBehaviour* Animator::AddBehaviour(std::string_view state, std::unique_ptr<StateMachineBehaviour> behaviour,
                                              int layer) {
  if (!behaviour) return nullptr;
  StateMachineBehaviour* raw = behaviour.get();
  _behaviours.push_back({layer, StringToHash(state), false, std::move(behaviour)});
  return raw;
}

// Each kind and label pair is logged once until SetController clears the set, so a call made every
// frame does not flood the log. Without a name the label is the id, such as "#42".
void Animator::WarnOnce(std::string_view kind, std::string_view name, int32_t id) const {
  std::string label = name.empty() ? fmt::format("#{}", id) : std::string(name);
  std::string key = std::string(kind) + ":" + label;
  if (!_warned.insert(key).second) return;
  if (!_controller) {
    Log::Warning("Animator on '{}': {} '{}' asked of an animator without a controller", Name(), kind, label);
  } else {
    Log::Warning("Animator on '{}': {} '{}' does not exist in controller '{}'", Name(), kind, label, _controller->name);
  }
}

int Animator::ParameterIndex(int32_t id, std::string_view name, AnimatorParameterType type) const {
  const int idx = _controller ? _controller->FindParameter(id) : -1;
  if (idx < 0) {
    WarnOnce("parameter", name, id);
    return -1;
  }
  const auto actual = _controller->parameters[static_cast<size_t>(idx)].type;
  // Triggers keep their flag in the same field as bools, so GetBool may read one. SetBool checks
  // the type again and silently leaves triggers alone.
  const bool readsTriggerAsBool = type == AnimatorParameterType::Bool && actual == AnimatorParameterType::Trigger;
  if (actual != type && !readsTriggerAsBool) {
    WarnOnce(std::string(TypeName(type)) + " parameter", name, id);
    return -1;
  }
  return idx;
}

void Animator::SetBool(int32_t id, bool value, std::string_view name) {
  const int i = ParameterIndex(id, name, AnimatorParameterType::Bool);
  if (i >= 0 && _controller->parameters[static_cast<size_t>(i)].type == AnimatorParameterType::Bool)
    _values[static_cast<size_t>(i)].b = value;
}

bool Animator::GetBool(int32_t id, std::string_view name) const {
  const int i = ParameterIndex(id, name, AnimatorParameterType::Bool);
  return i >= 0 && _values[static_cast<size_t>(i)].b;
}

void Animator::SetInteger(int32_t id, int32_t value, std::string_view name) {
  const int i = ParameterIndex(id, name, AnimatorParameterType::Int);
  if (i >= 0) _values[static_cast<size_t>(i)].i = value;
}

int32_t Animator::GetInteger(int32_t id, std::string_view name) const {
  const int i = ParameterIndex(id, name, AnimatorParameterType::Int);
  return i >= 0 ? _values[static_cast<size_t>(i)].i : 0;
}

void Animator::SetFloat(int32_t id, float value, std::string_view name) {
  // Refused before the lookup: a NaN stored here would reach transition conditions and, through
  // StateRate, the layer's time.
  if (!std::isfinite(value)) {
    Log::Warning("Animator on '{}': non-finite value for float '{}' refused", Name(), name.empty() ? "?" : name);
    return;
  }
  const int i = ParameterIndex(id, name, AnimatorParameterType::Float);
  if (i >= 0) _values[static_cast<size_t>(i)].f = value;
}

float Animator::GetFloat(int32_t id, std::string_view name) const {
  const int i = ParameterIndex(id, name, AnimatorParameterType::Float);
  return i >= 0 ? _values[static_cast<size_t>(i)].f : 0.0f;
}

// The flag stays up until a transition that lists it as a condition starts, or until ResetTrigger,
// Rebind or a new controller clears it. Setting it twice before that counts once.
void Animator::SetTrigger(int32_t id, std::string_view name) {
  const int i = ParameterIndex(id, name, AnimatorParameterType::Trigger);
  if (i >= 0) _values[static_cast<size_t>(i)].b = true;
}

void Animator::ResetTrigger(int32_t id, std::string_view name) {
  const int i = ParameterIndex(id, name, AnimatorParameterType::Trigger);
  if (i >= 0) _values[static_cast<size_t>(i)].b = false;
}

bool Animator::IsTriggerSet(int32_t id) const {
  const int i = ParameterIndex(id, {}, AnimatorParameterType::Trigger);
  return i >= 0 && _values[static_cast<size_t>(i)].b;
}

// Asks without a warning, for callers that want to probe a controller; ParameterIndex would log a
// miss.
bool Animator::HasParameter(int32_t id) const noexcept {
  return _controller && _controller->FindParameter(id) >= 0;
}

// Zero is accepted and freezes time, yet updates go on: behaviours are still called and
// transitions without an exit time can still start.
void Animator::SetSpeed(float speed) {
  if (!std::isfinite(speed) || speed < 0) {
    Log::Warning("Animator on '{}': speed {} refused", Name(), speed);
    return;
  }
  _speed = speed;
}

bool Animator::ValidLayer(int layer) const {
  if (layer >= 0 && static_cast<size_t>(layer) < _layers.size()) return true;
  WarnOnce("layer", {}, layer);
  return false;
}

int Animator::LayerCount() const noexcept {
  return static_cast<int>(_layers.size());
}

int Animator::GetLayerIndex(std::string_view layerName) const {
  const int idx = _controller ? _controller->FindLayer(layerName) : -1;
  if (idx < 0) WarnOnce("layer", layerName, 0);
  return idx;
}

bool Animator::HasState(int layer, int32_t stateHash) const {
  return _controller && layer >= 0 && static_cast<size_t>(layer) < _controller->layers.size() &&
         _controller->layers[static_cast<size_t>(layer)].FindState(stateHash) >= 0;
}

void Animator::Play(int32_t stateHash, int layer, std::optional<float> normalizedTime, std::string_view name) {
  int state = -1;
  // A negative layer means the first layer that has the state; layer is then set to the one found.
  if (_controller && layer < 0) {
    for (size_t l = 0; l < _controller->layers.size() && state < 0; ++l) {
      state = _controller->layers[l].FindState(stateHash);
      if (state >= 0) layer = static_cast<int>(l);
    }
  } else if (_controller && static_cast<size_t>(layer) < _controller->layers.size()) {
    state = _controller->layers[static_cast<size_t>(layer)].FindState(stateHash);
  }
  if (state < 0) {
    WarnOnce("state", name, stateHash);
    return;
  }
  LayerState& L = _layers[static_cast<size_t>(layer)];
  const uint32_t serial = _controllerSerial;
  // A blend in progress is dropped first. Its target was already told Enter when the blend began,
  // so it gets the matching Exit.
  if (L.next >= 0) {
    const int cancelled = L.next;
    L.next = -1;
    Notify(Callback::Exit, layer, cancelled, L.nextTime);
    if (serial != _controllerSerial) return;
  }
  // Without a time, playing the current state lets it run on. With one, it jumps there without
  // Exit or Enter.
  if (state == L.state && !normalizedTime) return;
  if (state != L.state) {
    // A state still waiting for its Enter gets no Exit, which keeps the callbacks paired.
    if (L.state >= 0 && !L.pendingEnter) Notify(Callback::Exit, layer, L.state, L.time);
    if (serial != _controllerSerial) return;
    L.state = state;
    L.pendingEnter = true;
  }
  const float t = normalizedTime.value_or(0.0f);
  L.time = std::isfinite(t) ? std::max(0.0f, t) : 0.0f;
  ++L.serial;
}

// Goes back to the default states without Exit callbacks. Bool, int and float parameters keep
// their values; only triggers are cleared.
void Animator::Rebind() {
  ResetLayers();
  if (!_controller) return;
  for (size_t i = 0; i < _values.size(); ++i)
    if (_controller->parameters[i].type == AnimatorParameterType::Trigger) _values[i].b = false;
}

// Normalised time per second: speed 1.5 on a state of length 3 gives 0.5, so one pass takes two
// seconds. A speed parameter multiplies that, and a negative one counts as 0 and holds the state.
// The length must not be zero.
float Animator::StateRate(const AnimatorStateDef& s) const {
  float speed = s.speed;
  if (s.speedParameter >= 0) speed *= std::max(0.0f, _values[static_cast<size_t>(s.speedParameter)].f);
  return speed / s.length;
}

AnimatorStateInfo Animator::Info(int layer, int state, float time) const {
  AnimatorStateInfo info;
  if (!_controller || state < 0) return info;
  const auto& s = _controller->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
  info.shortNameHash = s.nameHash;
  info.fullPathHash = s.fullPathHash;
  info.tagHash = s.tagHash;
  // Not wrapped to one pass: 2.25 in a looping state means a quarter into the third pass.
  info.normalizedTime = time;
  info.length = s.length;
  // Multiplying by the length undoes StateRate's division and leaves the effective speed factor.
  info.speed = StateRate(s) * s.length;
  info.loop = s.loop;
  info.valid = true;
  return info;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
  if (!ValidLayer(layer)) return {};
  const LayerState& L = _layers[static_cast<size_t>(layer)];
  return Info(layer, L.state, L.time);
}

AnimatorStateInfo Animator::GetNextStateInfo(int layer) const {
  if (!ValidLayer(layer)) return {};
  const LayerState& L = _layers[static_cast<size_t>(layer)];
  return Info(layer, L.next, L.nextTime);
}

bool Animator::IsInTransition(int layer) const {
  return ValidLayer(layer) && _layers[static_cast<size_t>(layer)].next >= 0;
}

// During a blend this is still the outgoing state. The pointer leads into the controller and is
// good only while that is alive.
const AnimatorStateDef* Animator::CurrentStateDef(int layer) const {
  if (!ValidLayer(layer)) return nullptr;
  const int state = _layers[static_cast<size_t>(layer)].state;
  return state >= 0 ? &_controller->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)] : nullptr;
}

std::string Animator::CurrentStateName(int layer) const {
  const AnimatorStateDef* s = CurrentStateDef(layer);
  return s ? s->name : std::string();
}

void Animator::Notify(Callback what, int layer, int state, float time) {
  if (!_controller || state < 0) return;
  const int32_t hash = _controller->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)].nameHash;
  const uint32_t serial = _controllerSerial;
  const AnimatorStateInfo info = Info(layer, state, time);
  // By index: a callback may attach more behaviours.
  for (size_t i = 0; i < _behaviours.size(); ++i) {
    if (_behaviours[i].layer != layer || _behaviours[i].stateHash != hash) continue;
    StateMachineBehaviour* b = _behaviours[i].behaviour.get();
    switch (what) {
      case Callback::Enter:
        b->OnStateEnter(*this, info, layer);
        break;
      case Callback::Update:
        b->OnStateUpdate(*this, info, layer);
        break;
      case Callback::Exit:
        b->OnStateExit(*this, info, layer);
        break;
    }
    // After a swap the slots belong to another controller and the hash no longer applies. The
    // behaviour that just ran is still alive in _retired.
    if (serial != _controllerSerial) return;
  }
}

void Animator::CollectEvents(int layer, const AnimatorStateDef& s, float from, float to) {
  // Also true when time stood still, so a paused state does not repeat the event it rests on.
  if (!(to > from) || s.events.empty()) return;
  auto push = [&](const AnimationEvent& e) {
    _pendingEvents.push_back(e);
    _pendingEvents.back().layer = layer;
  };
  if (!s.loop) {
    // The range includes from and excludes to, so an event on the border of two updates fires
    // once: with steps 0.4 to 0.5 and 0.5 to 0.6, an event at 0.5 belongs to the second.
    for (const auto& e : s.events)
      if (e.normalizedTime >= from && e.normalizedTime < to) push(e);
    return;
  }
  const double last = std::floor(static_cast<double>(to));
  // Each k is one pass of the loop. From 0.9 to 2.1 an event at 0.25 is tried at 0.25, 1.25 and
  // 2.25, and only 1.25 fits. On a huge step the cap keeps the latest passes and drops the older
  // events.
  const double first = std::max(std::floor(static_cast<double>(from)), last - kMaxLoopsPerUpdate);
  for (double k = first; k <= last; k += 1) {
    for (const auto& e : s.events) {
      const double at = k + e.normalizedTime;
      if (at >= from && at < to) push(e);
    }
  }
}

// Every condition has to hold, so an empty list always does. Nothing is consumed here;
// StartTransition clears the triggers.
bool Animator::ConditionsHold(const AnimatorTransitionDef& t) const {
  for (const auto& c : t.conditions) {
    const auto& v = _values[static_cast<size_t>(c.parameter)];
    const bool isInt = _controller->parameters[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Int;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        ok = v.b;
        break;
      case AnimatorConditionMode::IfNot:
        ok = !v.b;
        break;
      case AnimatorConditionMode::Greater:
        ok = isInt ? v.i > c.threshold : v.f > c.threshold;
        break;
      case AnimatorConditionMode::Less:
        ok = isInt ? v.i < c.threshold : v.f < c.threshold;
        break;
      case AnimatorConditionMode::Equals:
        ok = v.i == static_cast<int32_t>(c.threshold);
        break;
      case AnimatorConditionMode::NotEqual:
        ok = v.i != static_cast<int32_t>(c.threshold);
        break;
    }
    if (!ok) return false;
  }
  return true;
}

bool Animator::ExitTimeReached(const AnimatorTransitionDef& t, bool loop, float from, float to) {
  if (loop && t.exitTime < 1) {
    // Looping states reach an exit time below 1 once per loop.
    return to > from && std::floor(to - t.exitTime) > std::floor(from - t.exitTime);
  }
  // Stays true once passed, so conditions that come to hold later can still leave the state.
  return to >= t.exitTime;
}

// Any-state transitions go before the state's own, each list in its stored order, and the first
// match wins. Triggers of transitions that were not taken stay set.
bool Animator::TryTransitions(int layer, float from, float to) {
  const auto& def = _controller->layers[static_cast<size_t>(layer)];
  const LayerState& L = _layers[static_cast<size_t>(layer)];
  const auto& state = def.states[static_cast<size_t>(L.state)];
  auto eligible = [&](const AnimatorTransitionDef& t) {
    return (!t.hasExitTime || ExitTimeReached(t, state.loop, from, to)) && ConditionsHold(t);
  };
  for (const auto& t : def.anyStateTransitions) {
    if (!t.canTransitionToSelf && t.destination == L.state) continue;
    if (eligible(t)) {
      StartTransition(layer, t);
      return true;
    }
  }
  for (const auto& t : state.transitions) {
    if (eligible(t)) {
      StartTransition(layer, t);
      return true;
    }
  }
  return false;
}

void Animator::StartTransition(int layer, const AnimatorTransitionDef& t) {
  // Cleared before any callback runs, so a trigger that a behaviour sets again in Exit or Enter is
  // kept for a later transition.
  for (const auto& c : t.conditions)
    if (_controller->parameters[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
      _values[static_cast<size_t>(c.parameter)].b = false;
  LayerState& L = _layers[static_cast<size_t>(layer)];
  const uint32_t serial = _controllerSerial;
  if (t.duration <= 0) {
    const int old = L.state;
    const float oldTime = L.time;
    // The layer has already moved when Exit is called, so a behaviour that asks for the current
    // state gets the new one; the old one comes in its info argument.
    L.state = t.destination;
    L.time = t.offset;
    const uint32_t layerSerial = ++L.serial;
    Notify(Callback::Exit, layer, old, oldTime);
    // The controller serial is tested first, because after a swap L refers to a layer that is
    // gone. A changed layer serial means Exit moved the layer, and Enter would then be told to the
    // wrong state.
    if (serial != _controllerSerial || L.serial != layerSerial) return;
    Notify(Callback::Enter, layer, L.state, L.time);
  } else {
    // The old state remains current through the fade. The target hears Enter now, and the old
    // state hears Exit in StepLayer once the fade is over.
    L.next = t.destination;
    L.nextTime = t.offset;
    L.fadeElapsed = 0;
    L.fadeDuration = t.duration;
    Notify(Callback::Enter, layer, L.next, L.nextTime);
  }
}

void Animator::StepLayer(int layer, float dt) {
  LayerState& L = _layers[static_cast<size_t>(layer)];
  if (L.state < 0) return;
  const auto& def = _controller->layers[static_cast<size_t>(layer)];
  const uint32_t serial = _controllerSerial;
  if (L.pendingEnter) {
    L.pendingEnter = false;
    Notify(Callback::Enter, layer, L.state, L.time);
    if (serial != _controllerSerial) return;
  }
  const int state = L.state;
  const uint32_t layerSerial = L.serial;
  const auto& s = def.states[static_cast<size_t>(state)];
  const float from = L.time;
  L.time += dt * StateRate(s);
  CollectEvents(layer, s, from, L.time);

  // During a fade both states advance and queue events, but no transitions are tested, so only
  // Play, Rebind or a new controller can interrupt it.
  if (L.next >= 0) {
    const auto& n = def.states[static_cast<size_t>(L.next)];
    const float nextFrom = L.nextTime;
    L.nextTime += dt * StateRate(n);
    CollectEvents(layer, n, nextFrom, L.nextTime);
    L.fadeElapsed += dt;
    // The fade runs on the animator's dt, not on either state's rate: a fade of 0.25 with steps of
    // 0.1 ends on the third update.
    if (L.fadeElapsed >= L.fadeDuration) {
      const float oldTime = L.time;
      L.state = L.next;
      // The new state keeps the time it gathered while fading in, and gets no second Enter.
      L.time = L.nextTime;
      L.next = -1;
      ++L.serial;
      Notify(Callback::Exit, layer, state, oldTime);
      if (serial != _controllerSerial) return;
      Notify(Callback::Update, layer, L.state, L.time);
    } else {
      Notify(Callback::Update, layer, state, L.time);
      // The outgoing state's Update may have called Play, which cancels the blend and leaves no
      // next state to report.
      if (serial != _controllerSerial || L.next < 0) return;
      Notify(Callback::Update, layer, L.next, L.nextTime);
    }
    return;
  }

  Notify(Callback::Update, layer, state, L.time);
  // A behaviour that moved the layer (Play, a new controller) wins this update.
  if (serial != _controllerSerial || L.serial != layerSerial || L.next >= 0) return;
  TryTransitions(layer, from, L.time);
}

void Animator::Tick(float deltaTime) {
  // Released only by an outermost call: in a nested one, a retired behaviour may still be on the
  // call stack.
  if (!_inCallbacks) _retired.clear();
  if (!_controller || !std::isfinite(deltaTime) || deltaTime < 0) return;
  // Keeps the definitions alive while a callback swaps the controller.
  const std::shared_ptr<const AnimatorController> keep = _controller;
  const uint32_t serial = _controllerSerial;
  const float dt = deltaTime * _speed;
  // A callback may call Tick again. The nested call steps the layers but leaves delivery to the
  // outer one, so events go out after the outer step is complete.
  const bool outer = !_inCallbacks;
  _inCallbacks = true;
  for (size_t l = 0; l < _layers.size(); ++l) {
    StepLayer(static_cast<int>(l), dt);
    // The new controller's layers wait for the next update; events already queued are still
    // delivered.
    if (serial != _controllerSerial) break;
  }
  if (outer) {
    DeliverEvents();
    _inCallbacks = false;
  }
}

void Animator::DeliverEvents() {
  // Events reached while delivering (a receiver that ticks) wait for the next update.
  _delivering.swap(_pendingEvents);
  for (const auto& e : _delivering) {
    // Looked up anew for each event, because a receiver may have added or removed components while
    // handling the one before.
    _receivers.clear();
    GetGameObject().GetComponents<IAnimationEventReceiver>(_receivers);
    for (IAnimationEventReceiver* r : _receivers) r->OnAnimationEvent(*this, e);
  }
  _delivering.clear();
}

// The mode is read on each update, so a change takes effect from the next one.
void Animator::Update() {
  Tick(_updateMode == AnimatorUpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

}  // namespace Platform
