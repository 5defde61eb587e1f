#pragma once
// Code attached to an animator state: told when the state is entered, on each
// animator update while it plays, and when it is left. Attach one with
// Animator::AddBehaviour, or name a registered type in the controller asset
// ("behaviours": [{"type": "DelayStart", ...settings}]); each animator gets its
// own instances.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/animation/AnimatorStateInfo.h"

namespace Platform {

class Animator;

class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  // Enter: when a transition starts towards the state, or on the first update
  // after Play or a controller change put the layer in it.
  virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
  // Each animator update while the state plays (after its time advanced).
  virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
  // When the layer leaves the state (at the end of a transition out of it).
  virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
};

namespace StateBehaviours {

using Factory = std::function<std::unique_ptr<StateMachineBehaviour>(const nlohmann::json& settings)>;

// Makes `type` usable in controller assets; a second registration replaces the first.
void Register(const std::string& type, Factory factory);
// A new behaviour of a registered type, or null (and a log line) for an unknown one.
[[nodiscard]] std::unique_ptr<StateMachineBehaviour> Create(const std::string& type, const nlohmann::json& settings);
[[nodiscard]] bool IsRegistered(const std::string& type);

}  // namespace StateBehaviours
}  // namespace Platform
