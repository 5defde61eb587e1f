#pragma once
// Plays an AnimatorController on its object: each layer is in one state whose
// normalised time advances by frame time × animator speed × state speed ÷
// state length, and moves to another state when a transition's conditions on
// the parameters hold (and its exit time is reached, when it has one).
//
// One update (the Update hook, or Tick):
//   for each layer: a layer put in a state by Play or a controller change
//   enters it (behaviours' OnStateEnter); the state's time advances (and the
//   destination's, during a cross-fade; a cross-fade that has run its
//   duration ends: OnStateExit of the source); OnStateUpdate; then, unless a
//   cross-fade runs, the first eligible transition starts (any-state ones
//   first, then the state's in order) and consumes the triggers it tested.
//   Then the animation events passed this update are delivered to the
//   IAnimationEventReceiver components of the object, in order.
// At most one transition starts per layer and update.
//
// Unknown parameters, states and layers are logged once per name with the
// object's name; setters then do nothing and getters answer false / 0.
// Without a controller the animator does nothing and answers neutrally.
// Parameters keep their values across updates, Rebind and enable/disable;
// a new controller starts from its own defaults. A disabled animator (or one
// on an inactive object) keeps its states where they were; Rebind restarts
// them.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/animation/AnimationEvent.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorHash.h"
#include "platform/animation/AnimatorStateInfo.h"
#include "platform/animation/StateMachineBehaviour.h"
#include "platform/engine/Component.h"

namespace Platform {

enum class AnimatorUpdateMode : uint8_t { Normal, UnscaledTime };

class Animator final : public Component {
 public:
  Animator() { SetFrameHooks(kUpdate); }
  explicit Animator(std::shared_ptr<const AnimatorController> controller) : Animator() {
    SetController(std::move(controller));
  }

  [[nodiscard]] static int32_t StringToHash(std::string_view name) noexcept { return Platform::StringToHash(name); }

  // Swaps the state machine: parameters take the new defaults, every layer
  // goes to its default state at time 0 (entered on the next update), and the
  // controller's behaviours are made afresh. Behaviours added with
  // AddBehaviour stay attached by state name. Null leaves the animator idle.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  // Loads a controller asset through the engine's resources (null and a log
  // line when missing or malformed) and sets it.
  bool LoadController(const std::string& resourcePath);
  [[nodiscard]] const std::shared_ptr<const AnimatorController>& Controller() const noexcept { return _controller; }

  // --- parameters ---
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value, name); }
  void SetBool(int32_t id, bool value, std::string_view name = {});
  [[nodiscard]] bool GetBool(std::string_view name) const { return GetBool(StringToHash(name), name); }
  [[nodiscard]] bool GetBool(int32_t id, std::string_view name = {}) const;
  void SetInteger(std::string_view name, int32_t value) { SetInteger(StringToHash(name), value, name); }
  void SetInteger(int32_t id, int32_t value, std::string_view name = {});
  [[nodiscard]] int32_t GetInteger(std::string_view name) const { return GetInteger(StringToHash(name), name); }
  [[nodiscard]] int32_t GetInteger(int32_t id, std::string_view name = {}) const;
  // Non-finite values are refused with a log line.
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value, name); }
  void SetFloat(int32_t id, float value, std::string_view name = {});
  [[nodiscard]] float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name), name); }
  [[nodiscard]] float GetFloat(int32_t id, std::string_view name = {}) const;
  // A trigger stays set until a transition consumes it or ResetTrigger.
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name), name); }
  void SetTrigger(int32_t id, std::string_view name = {});
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name), name); }
  void ResetTrigger(int32_t id, std::string_view name = {});
  [[nodiscard]] bool IsTriggerSet(int32_t id) const;
  [[nodiscard]] bool HasParameter(int32_t id) const noexcept;

  // --- playback ---
  // Jumps `layer` (-1: the first layer that has the state) to the state at
  // `normalizedTime`; without a time, a different state starts at 0 and the
  // state already playing goes on undisturbed. Cancels a running cross-fade.
  void Play(std::string_view state, int layer = -1, std::optional<float> normalizedTime = std::nullopt) {
    Play(StringToHash(state), layer, normalizedTime, state);
  }
  void Play(int32_t stateHash, int layer = -1, std::optional<float> normalizedTime = std::nullopt,
            std::string_view name = {});
  // Back to every layer's default state at time 0; triggers cleared, other
  // parameters kept.
  void Rebind();

  [[nodiscard]] float Speed() const noexcept { return _speed; }
  // Negative or non-finite speeds are refused with a log line.
  void SetSpeed(float speed);
  [[nodiscard]] AnimatorUpdateMode UpdateMode() const noexcept { return _updateMode; }
  void SetUpdateMode(AnimatorUpdateMode mode) noexcept { _updateMode = mode; }

  // Advances by `deltaTime` seconds (before the animator's speed); the Update
  // hook calls it with the scaled or unscaled frame time.
  void Tick(float deltaTime);

  // --- queries ---
  [[nodiscard]] int LayerCount() const noexcept;
  [[nodiscard]] int GetLayerIndex(std::string_view layerName) const;
  // During a cross-fade the current state is still the source.
  [[nodiscard]] AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;
  [[nodiscard]] AnimatorStateInfo GetNextStateInfo(int layer = 0) const;
  [[nodiscard]] bool IsInTransition(int layer = 0) const;
  // Empty when the layer plays nothing.
  [[nodiscard]] std::string CurrentStateName(int layer = 0) const;
  // The definition of the current state (its length and events), or null.
  [[nodiscard]] const AnimatorStateDef* CurrentStateDef(int layer = 0) const;
  [[nodiscard]] bool HasState(int layer, int32_t stateHash) const;

  // --- state behaviours ---
  // Attaches to the named state of `layer`; kept across controller swaps
  // (it is called whenever a state of that name plays). Answers the behaviour.
  StateMachineBehaviour* AddBehaviour(std::string_view state, std::unique_ptr<StateMachineBehaviour> behaviour,
                                      int layer = 0);
  template <typename T>
  [[nodiscard]] T* GetBehaviour() const {
    for (const auto& slot : _behaviours)
      if (auto* t = dynamic_cast<T*>(slot.behaviour.get())) return t;
    return nullptr;
  }

  void Update() override;

 private:
  struct ParameterValue {
    float f = 0;
    int32_t i = 0;
    bool b = false;
  };
  struct LayerState {
    int state = -1;
    float time = 0;  // normalised
    bool pendingEnter = false;
    int next = -1;  // destination of a running cross-fade
    float nextTime = 0;
    float fadeElapsed = 0;
    float fadeDuration = 0;
    uint32_t serial = 0;  // bumped on every state change
  };
  struct BehaviourSlot {
    int layer = 0;
    int32_t stateHash = 0;
    bool fromController = false;
    std::unique_ptr<StateMachineBehaviour> behaviour;
  };
  enum class Callback : uint8_t { Enter, Update, Exit };

  [[nodiscard]] int ParameterIndex(int32_t id, std::string_view name, AnimatorParameterType type) const;
  void WarnOnce(std::string_view kind, std::string_view name, int32_t id) const;
  [[nodiscard]] bool ValidLayer(int layer) const;
  [[nodiscard]] AnimatorStateInfo Info(int layer, int state, float time) const;
  [[nodiscard]] float StateRate(const AnimatorStateDef& s) const;
  void StepLayer(int layer, float dt);
  void CollectEvents(int layer, const AnimatorStateDef& s, float from, float to);
  [[nodiscard]] bool ConditionsHold(const AnimatorTransitionDef& t) const;
  [[nodiscard]] static bool ExitTimeReached(const AnimatorTransitionDef& t, bool loop, float from, float to);
  bool TryTransitions(int layer, float from, float to);
  void StartTransition(int layer, const AnimatorTransitionDef& t);
  void Notify(Callback what, int layer, int state, float time);
  void ResetLayers();
  void MakeControllerBehaviours();
  void DeliverEvents();

  std::shared_ptr<const AnimatorController> _controller;
  uint32_t _controllerSerial = 0;
  std::vector<ParameterValue> _values;
  std::vector<LayerState> _layers;
  std::vector<BehaviourSlot> _behaviours;
  std::vector<std::unique_ptr<StateMachineBehaviour>> _retired;  // released outside callbacks
  bool _inCallbacks = false;
  std::vector<AnimationEvent> _pendingEvents;
  std::vector<AnimationEvent> _delivering;
  std::vector<IAnimationEventReceiver*> _receivers;
  float _speed = 1;
  AnimatorUpdateMode _updateMode = AnimatorUpdateMode::Normal;
  mutable std::unordered_set<std::string> _warned;
};

}  // namespace Platform
