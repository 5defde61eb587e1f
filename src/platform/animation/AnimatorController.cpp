/*
 * Turns a JSON document into an AnimatorController whose parts refer to each other by index. Parse
 * fills an empty controller through a Parser: parameters first, since speed parameters and
 * conditions are stored as positions in that list, then each layer, its states before its
 * transitions. Lookups are linear and answer the first match, so the earlier of two equal names
 * wins. Many bad values are logged and then replaced or dropped, while a missing required key or a
 * value of the wrong JSON type throws out of Parse, and no controller results.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "platform/engine/JsonNumber.h"
#include "platform/engine/Log.h"

namespace Platform {
namespace {

using nlohmann::json;

// The lambda takes unsigned char because std::tolower is undefined for negative values, which
// plain char can hold for non-ASCII bytes.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::optional<AnimatorParameterType> ParseParameterType(const std::string& name) {
  const std::string n = Lower(name);
  if (n == "float") return AnimatorParameterType::Float;
  if (n == "int" || n == "integer") return AnimatorParameterType::Int;
  if (n == "bool") return AnimatorParameterType::Bool;
  if (n == "trigger") return AnimatorParameterType::Trigger;
  return std::nullopt;
}

// Ignores case and accepts "true" and "false" as other spellings of If and IfNot. An unknown mode
// gives nullopt, which makes ParseTransition drop the transition.
std::optional<AnimatorConditionMode> ParseConditionMode(const std::string& name) {
  const std::string n = Lower(name);
  if (n == "if" || n == "true") return AnimatorConditionMode::If;
  if (n == "ifnot" || n == "false") return AnimatorConditionMode::IfNot;
  if (n == "greater") return AnimatorConditionMode::Greater;
  if (n == "less") return AnimatorConditionMode::Less;
  if (n == "equals") return AnimatorConditionMode::Equals;
  if (n == "notequal") return AnimatorConditionMode::NotEqual;
  return std::nullopt;
}

// Equality is limited to ints, so Equals on a Float parameter is refused just as Greater on a Bool
// is.
bool ModeFitsType(AnimatorConditionMode mode, AnimatorParameterType type) {
  switch (mode) {
    case AnimatorConditionMode::If:
    case AnimatorConditionMode::IfNot:
      return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    case AnimatorConditionMode::Greater:
    case AnimatorConditionMode::Less:
      return type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
    case AnimatorConditionMode::Equals:
    case AnimatorConditionMode::NotEqual:
      return type == AnimatorParameterType::Int;
  }
  return false;
}

// The fallback covers both a missing key and a value that Json::ToFloat gives no number for, so
// callers need only check the range.
float FiniteOr(const json& j, const char* key, float fallback) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  return Json::ToFloat(*it).value_or(fallback);
}

// Writes straight into the controller it is given. ParseParameters must run before ParseLayer, or
// every condition and speed parameter would look unknown.
class Parser {
 public:
  Parser(std::string_view source, AnimatorController& out) : _source(source), _out(out) {}

  void ParseParameters(const json& doc) {
    auto it = doc.find("parameters");
    if (it == doc.end()) return;
    for (const json& p : *it) {
      const std::string name = p.at("name").get<std::string>();
      const auto type = ParseParameterType(p.value("type", std::string("Float")));
      if (!type) {
        Log::Warning("animator controller '{}': parameter '{}' has unknown type '{}', dropped", _source, name,
                     p.value("type", std::string()));
        continue;
      }
      // The comparison is by hash, as in later lookups, so a second entry with the same hash could
      // never be found.
      if (_out.FindParameter(StringToHash(name)) >= 0) {
        Log::Warning("animator controller '{}': parameter '{}' declared twice, the first is kept", _source, name);
        continue;
      }
      AnimatorParameterDef def;
      def.name = name;
      def.hash = StringToHash(name);
      def.type = *type;
      // A number fills all three forms whatever the declared type: 0.5 gives float 0.5, int 0 and
      // bool true. A JSON boolean sets only the bool, and other kinds leave the zero defaults.
      if (auto d = p.find("default"); d != p.end()) {
        if (d->is_boolean()) def.defaultBool = d->get<bool>();
        if (d->is_number()) {
          def.defaultFloat = FiniteOr(p, "default", 0);
          def.defaultInt = static_cast<int32_t>(def.defaultFloat);
          def.defaultBool = def.defaultFloat != 0;
        }
      }
      _out.parameters.push_back(std::move(def));
    }
  }

  // Works in two passes over the same array, states and then transitions, and appends the layer
  // only once it is complete.
  void ParseLayer(const json& lj) {
    AnimatorLayerDef layer;
    layer.name = lj.value("name", std::string("Base Layer"));
    // A named array rather than a temporary, so that `states` can be a plain reference in both
    // cases and the document's array is not copied.
    const json empty = json::array();
    const json& states = lj.contains("states") ? lj.at("states") : empty;
    // Names first, so transitions may point at states listed after them.
    for (const json& sj : states) {
      AnimatorStateDef s;
      s.name = sj.at("name").get<std::string>();
      s.nameHash = StringToHash(s.name);
      s.fullPathHash = StringToHash(layer.name + "." + s.name);
      // A duplicate is logged but still stored: the second pass pairs states[i] with
      // layer.states[i], and skipping one would shift the transitions of all later states.
      if (layer.FindState(s.nameHash) >= 0) {
        Log::Warning("animator controller '{}': state '{}' declared twice in layer '{}'", _source, s.name, layer.name);
      }
      s.tag = sj.value("tag", std::string());
      s.tagHash = StringToHash(s.tag);
      s.loop = sj.value("loop", false);
      s.length = FiniteOr(sj, "length", 1);
      if (s.length <= 0) {
        Log::Warning("animator controller '{}': state '{}' has length {}, using 1 s", _source, s.name, s.length);
        s.length = 1;
      }
      s.speed = FiniteOr(sj, "speed", 1);
      // Zero is let through, unlike for the length, because speed only multiplies the playback
      // rate while length divides it.
      if (s.speed < 0) {
        Log::Warning("animator controller '{}': state '{}' has negative speed, using 1", _source, s.name);
        s.speed = 1;
      }
      // An empty name counts as no speed parameter and leaves the index at -1 without a log line.
      if (auto sp = sj.find("speedParameter"); sp != sj.end() && !sp->get<std::string>().empty()) {
        s.speedParameter = ParameterOfType(sp->get<std::string>(), AnimatorParameterType::Float, s.name);
      }
      ParseEvents(sj, s);
      // The whole JSON object is kept as the settings, so keys beside "type" stay available to the
      // behaviour.
      if (auto b = sj.find("behaviours"); b != sj.end()) {
        for (const json& bj : *b) s.behaviours.push_back({bj.at("type").get<std::string>(), bj});
      }
      layer.states.push_back(std::move(s));
    }
    for (size_t i = 0; i < layer.states.size(); ++i) {
      if (auto t = states[i].find("transitions"); t != states[i].end()) {
        for (const json& tj : *t)
          if (auto def = ParseTransition(tj, layer, layer.states[i].name)) layer.states[i].transitions.push_back(*def);
      }
    }
    // "Any State" serves only as the source name in log lines; it is not looked up as a state.
    if (auto any = lj.find("anyState"); any != lj.end()) {
      for (const json& tj : *any)
        if (auto def = ParseTransition(tj, layer, "Any State")) layer.anyStateTransitions.push_back(*def);
    }
    // The first state is the default unless "defaultState" names an existing one. A layer without
    // states keeps -1.
    if (!layer.states.empty()) {
      layer.defaultState = 0;
      if (auto d = lj.find("defaultState"); d != lj.end()) {
        const std::string name = d->get<std::string>();
        const int idx = layer.FindState(StringToHash(name));
        if (idx >= 0)
          layer.defaultState = idx;
        else
          Log::Warning("animator controller '{}': default state '{}' does not exist, using '{}'", _source, name,
                       layer.states[0].name);
      }
    }
    _out.layers.push_back(std::move(layer));
  }

 private:
  // Answers -1 for an unknown name as well as for a wrong type. The state itself is kept, just
  // without a speed parameter.
  int ParameterOfType(const std::string& name, AnimatorParameterType type, const std::string& where) {
    const int idx = _out.FindParameter(StringToHash(name));
    if (idx < 0 || _out.parameters[static_cast<size_t>(idx)].type != type) {
      Log::Warning("animator controller '{}': state '{}' uses '{}', which is not a parameter of the right type",
                   _source, where, name);
      return -1;
    }
    return idx;
  }

  void ParseEvents(const json& sj, AnimatorStateDef& s) {
    auto it = sj.find("events");
    if (it == sj.end()) return;
    for (const json& ej : *it) {
      AnimationEvent e;
      e.normalizedTime = FiniteOr(ej, "normalizedTime", 0);
      e.functionName = ej.value("function", std::string());
      if (auto i = ej.find("int"); i != ej.end()) {
        if (auto v = Json::ToInteger<int>(*i)) {
          e.intParameter = *v;
        } else {
          Log::Warning("animator controller '{}': event int {} of state '{}' is no 32-bit integer; 0 used", _source,
                       i->dump(), s.name);
        }
      }
      e.floatParameter = FiniteOr(ej, "float", 0);
      e.stringParameter = ej.value("string", std::string());
      e.stateHash = s.nameHash;
      // Clamping comes before the sort, so an event at 1.2 is ordered as one at 1.
      if (e.normalizedTime < 0 || e.normalizedTime > 1) {
        Log::Warning("animator controller '{}': event '{}' of state '{}' at {} is outside 0..1, clamped", _source,
                     e.functionName, s.name, e.normalizedTime);
        e.normalizedTime = std::clamp(e.normalizedTime, 0.0f, 1.0f);
      }
      s.events.push_back(std::move(e));
    }
    // The sort is stable so that events at the same time keep their document order: A at 0.5, B at
    // 0.2, C at 0.5 become B, A, C.
    std::stable_sort(s.events.begin(), s.events.end(), [](const AnimationEvent& a, const AnimationEvent& b) {
      return a.normalizedTime < b.normalizedTime;
    });
  }

  // Answers nullopt when the transition must be dropped. The destination is looked up in this
  // layer only, by short name or by full path such as "Base Layer.Idle".
  std::optional<AnimatorTransitionDef> ParseTransition(const json& tj, const AnimatorLayerDef& layer,
                                                       const std::string& from) {
    const std::string to = tj.at("to").get<std::string>();
    AnimatorTransitionDef t;
    t.destination = layer.FindState(StringToHash(to));
    if (t.destination < 0) {
      Log::Warning("animator controller '{}': transition from '{}' to unknown state '{}', dropped", _source, from, to);
      return std::nullopt;
    }
    // Giving "exitTime" alone turns the exit time on, but an explicit "hasExitTime": false wins
    // over it.
    t.hasExitTime = tj.value("hasExitTime", tj.contains("exitTime"));
    // Only the lower end is limited, so an exit time of 2.5 is kept as it is.
    t.exitTime = std::max(0.0f, FiniteOr(tj, "exitTime", 1));
    t.duration = std::max(0.0f, FiniteOr(tj, "duration", 0));
    t.offset = std::max(0.0f, FiniteOr(tj, "offset", 0));
    t.canTransitionToSelf = tj.value("canTransitionToSelf", true);
    if (auto cs = tj.find("conditions"); cs != tj.end()) {
      for (const json& cj : *cs) {
        const std::string pname = cj.at("parameter").get<std::string>();
        const int p = _out.FindParameter(StringToHash(pname));
        const auto mode = ParseConditionMode(cj.value("mode", std::string("If")));
        // The order of the tests matters: the index and the mode must be known to be valid before
        // they are used in ModeFitsType.
        if (p < 0 || !mode || !ModeFitsType(*mode, _out.parameters[static_cast<size_t>(p)].type)) {
          Log::Warning("animator controller '{}': transition '{}' -> '{}' has a bad condition on '{}', dropped",
                       _source, from, to, pname);
          return std::nullopt;
        }
        t.conditions.push_back({p, *mode, FiniteOr(cj, "threshold", 0)});
      }
    }
    // An empty "conditions" array ends up here too, as nothing would then say when the transition
    // may start.
    if (t.conditions.empty() && !t.hasExitTime) {
      Log::Warning("animator controller '{}': transition '{}' -> '{}' has neither conditions nor exit time, dropped",
                   _source, from, to);
      return std::nullopt;
    }
    return t;
  }

  // A view and a reference, so the source text and the controller must outlive the parser.
  std::string_view _source;
  AnimatorController& _out;
};

}  // namespace

// During the first pass of ParseLayer this sees only the states stored so far, which is how
// duplicates are noticed.
int AnimatorLayerDef::FindState(int32_t hash) const noexcept {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].nameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
  return -1;
}

// Conditions and speed parameters store this index, so reordering or removing parameters after
// parsing would make them point at the wrong ones.
int AnimatorController::FindParameter(int32_t hash) const noexcept {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].hash == hash) return static_cast<int>(i);
  return -1;
}

// Compares the text itself, not a hash, so case matters.
int AnimatorController::FindLayer(std::string_view layerName) const noexcept {
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i].name == layerName) return static_cast<int>(i);
  return -1;
}

AnimatorController AnimatorController::Parse(const nlohmann::json& doc, std::string_view source) {
  if (!doc.is_object()) throw json::type_error::create(302, "an animator controller is a JSON object", &doc);
  AnimatorController c;
  c.name = doc.value("name", std::string(source));
  Parser parser(source, c);
  parser.ParseParameters(doc);
  // An empty "layers" array gives a controller with no layers; the single-layer form applies only
  // when the key is absent.
  if (auto layers = doc.find("layers"); layers != doc.end()) {
    for (const json& lj : *layers) parser.ParseLayer(lj);
  } else {
    json layer = doc.contains("states") ? doc : json::object();
    // The top-level "name" belongs to the controller. Left in place, it would become the layer's
    // name, and Idle in "Enemy" would hash as "Enemy.Idle" instead of "Base Layer.Idle".
    layer["name"] = "Base Layer";
    parser.ParseLayer(layer);
  }
  return c;
}

// The object check comes first because value() throws on other JSON kinds; this way Parse reports
// them with its own message.
void from_json(const nlohmann::json& j, AnimatorController& controller) {
  controller = AnimatorController::Parse(j, j.is_object() ? j.value("name", std::string("<unnamed>")) : "<unnamed>");
}

}  // namespace Platform
