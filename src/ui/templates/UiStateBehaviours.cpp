/*
 * Registers three state behaviours by name, each with a factory that reads its settings from a
 * state's JSON and returns a new behaviour holding them. The scaling and fading ones set their
 * start value on entry and then follow the state's progress on each update, while the showing one
 * acts on entry alone. None of them undoes its change on exit, so the last value stays until
 * something else sets it.
 */
#include "ui/templates/UiStateBehaviours.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"

namespace UI::StateLook {

namespace {

// A missing key or a value that is not a number gives the fallback instead of throwing.
float Read(const nlohmann::json& s, const char* key, float fallback) {
  return s.contains(key) && s.at(key).is_number() ? s.at(key).get<float>() : fallback;
}

// Looping states keep only the fraction of their time, so 2.25 gives 0.25. Other states stop at
// their end, so 2.25 gives 1.
float Progress(const Platform::AnimatorStateInfo& state) {
  return state.loop ? state.normalizedTime - static_cast<float>(static_cast<int>(state.normalizedTime))
                    : std::clamp(state.normalizedTime, 0.0f, 1.0f);
}

class UiScale final : public Platform::StateMachineBehaviour {
 public:
  UiScale(float from, float to) : _from(from), _to(to) {}
  void OnStateEnter(Platform::Animator& a, const Platform::AnimatorStateInfo&, int) override { Apply(a, 0); }
  void OnStateUpdate(Platform::Animator& a, const Platform::AnimatorStateInfo& s, int) override { Apply(a, Progress(s)); }

 private:
  void Apply(Platform::Animator& a, float t) const {
    // From 0.6 to 1.0, halfway gives 0.8. The result replaces the object's own scale on all three
    // axes.
    const float v = _from + (_to - _from) * t;
    a.GetGameObject().GetTransform().SetLocalScale({v, v, v});
  }
  float _from, _to;
};

class UiFade final : public Platform::StateMachineBehaviour {
 public:
  UiFade(float from, float to) : _from(from), _to(to) {}
  void OnStateEnter(Platform::Animator& a, const Platform::AnimatorStateInfo&, int) override { Apply(a, 0); }
  void OnStateUpdate(Platform::Animator& a, const Platform::AnimatorStateInfo& s, int) override { Apply(a, Progress(s)); }

 private:
  void Apply(Platform::Animator& a, float t) const {
    auto* group = a.GetGameObject().GetComponent<Platform::CanvasGroup>();
    // Added on first use, so a template need not bring its own canvas group.
    if (!group) group = a.GetGameObject().AddComponent<Platform::CanvasGroup>();
    group->alpha = _from + (_to - _from) * t;
  }
  float _from, _to;
};

class UiShow final : public Platform::StateMachineBehaviour {
 public:
  UiShow(std::string child, bool show) : _child(std::move(child)), _show(show) {}
  void OnStateEnter(Platform::Animator& a, const Platform::AnimatorStateInfo&, int) override {
    // A child that is not found is passed over.
    if (Platform::Transform* t = a.GetGameObject().GetTransform().Find(_child)) t->GetGameObject().SetActive(_show);
  }

 private:
  std::string _child;
  bool _show;
};

}  // namespace

void Register() {
  Platform::StateBehaviours::Register("UiScale", [](const nlohmann::json& s) {
    // Both ends default to 1, so a state that sets neither holds the object at full size.
    return std::make_unique<UiScale>(Read(s, "from", 1), Read(s, "to", 1));
  });
  Platform::StateBehaviours::Register("UiFade", [](const nlohmann::json& s) {
    return std::make_unique<UiFade>(Read(s, "from", 1), Read(s, "to", 1));
  });
  Platform::StateBehaviours::Register("UiShow", [](const nlohmann::json& s) {
    std::string child = s.contains("child") && s.at("child").is_string() ? s.at("child").get<std::string>() : "";
    const bool show = !s.contains("show") || s.at("show").is_boolean() ? s.value("show", true) : true;
    return std::make_unique<UiShow>(std::move(child), show);
  });
}

}  // namespace UI::StateLook
