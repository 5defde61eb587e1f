#pragma once
// An animator's state machine as data, loaded from a JSON asset:
//
//   {"name": "Enemy",
//    "parameters": [{"name": "Shoot", "type": "Trigger"},
//                   {"name": "Blend", "type": "Float", "default": 0.5}],
//    "layers": [{"name": "Base Layer", "defaultState": "Idle",
//      "states": [{"name": "Idle", "length": 1.2, "loop": true, "speed": 1,
//                  "speedParameter": "RunSpeed", "tag": "Calm",
//                  "events": [{"normalizedTime": 0.5, "function": "OnAnimationEvent", "int": 1}],
//                  "behaviours": [{"type": "DelayStart"}],
//                  "transitions": [{"to": "Shoot", "conditions": [{"parameter": "Shoot", "mode": "If"}],
//                                   "exitTime": 0.9, "duration": 0.1, "offset": 0}]}],
//      "anyState": [{"to": "Stun", "conditions": [...], "canTransitionToSelf": true}]}]}
//
// A document without "layers" is itself the only layer ("Base Layer").
// Parameter types: Float, Int, Bool, Trigger. Condition modes: If, IfNot
// (bools and triggers), Greater, Less (floats and ints), Equals, NotEqual
// (ints). A transition has an exit time when it gives "exitTime" (or
// "hasExitTime": true; exit time 1 by default); "duration" is in seconds.
// Any-state transitions also fire from their own destination (restarting it)
// unless they say "canTransitionToSelf": false.
//
// Bad entries are logged with the controller's name and dropped: a transition
// to an unknown state, a condition on an unknown parameter (the whole
// transition goes, so it cannot fire on fewer conditions than meant), a
// transition with neither conditions nor exit time. A state length that is
// missing, non-positive or not finite is 1 second; a negative speed is 1.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationEvent.h"
#include "platform/animation/AnimatorHash.h"

namespace Platform {

enum class AnimatorParameterType : uint8_t { Float, Int, Bool, Trigger };

struct AnimatorParameterDef {
  std::string name;
  int32_t hash = 0;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0;
  int32_t defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  int parameter = -1;  // index into AnimatorController::parameters
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
};

struct AnimatorTransitionDef {
  int destination = -1;  // state index in the layer
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;               // normalised time of the source state
  float duration = 0;               // seconds of cross-fade; 0 switches at once
  float offset = 0;                 // normalised time the destination starts at
  bool canTransitionToSelf = true;  // any-state transitions only
};

struct AnimatorBehaviourDef {
  std::string type;
  nlohmann::json settings;
};

struct AnimatorStateDef {
  std::string name;
  int32_t nameHash = 0;
  int32_t fullPathHash = 0;
  std::string tag;
  int32_t tagHash = 0;
  float length = 1;  // seconds
  bool loop = false;
  float speed = 1;
  int speedParameter = -1;                         // a float parameter multiplying the speed, or -1
  std::vector<AnimationEvent> events;              // sorted by normalised time
  std::vector<AnimatorTransitionDef> transitions;  // checked in this order
  std::vector<AnimatorBehaviourDef> behaviours;
};

struct AnimatorLayerDef {
  std::string name = "Base Layer";
  int defaultState = -1;  // -1 only when the layer has no states
  std::vector<AnimatorStateDef> states;
  std::vector<AnimatorTransitionDef> anyStateTransitions;  // checked before the state's own

  // Index of the state whose short name or full path hashes to `hash`, or -1.
  [[nodiscard]] int FindState(int32_t hash) const noexcept;
};

struct AnimatorController {
  std::string name;
  std::vector<AnimatorParameterDef> parameters;
  std::vector<AnimatorLayerDef> layers;

  [[nodiscard]] int FindParameter(int32_t hash) const noexcept;
  [[nodiscard]] int FindLayer(std::string_view layerName) const noexcept;

  // Builds a controller, naming `source` (a file or asset path) in log lines.
  // Throws nlohmann::json::exception when the document is not a controller at all
  // (not an object, a state without a name).
  [[nodiscard]] static AnimatorController Parse(const nlohmann::json& doc, std::string_view source);
};

// For Resources::Load<AnimatorController>: Parse with the controller's "name".
void from_json(const nlohmann::json& j, AnimatorController& controller);

}  // namespace Platform
