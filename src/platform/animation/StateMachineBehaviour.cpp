/*
 * Maps type names to factories in one process-wide table, which Register fills and Create reads to
 * build behaviours.
 */
#include "platform/animation/StateMachineBehaviour.h"

#include <map>

#include "platform/engine/Log.h"

namespace Platform::StateBehaviours {
namespace {

// Built on first use, so registering during static initialization in another file works.
std::map<std::string, Factory>& Factories() {
  static std::map<std::string, Factory> factories;
  return factories;
}

}  // namespace

void Register(const std::string& type, Factory factory) {
  Factories()[type] = std::move(factory);
}

bool IsRegistered(const std::string& type) {
  return Factories().contains(type);
}

std::unique_ptr<StateMachineBehaviour> Create(const std::string& type, const nlohmann::json& settings) {
  auto it = Factories().find(type);
  // An empty factory counts as unknown, since calling it would throw.
  if (it == Factories().end() || !it->second) {
    Log::Warning("animator: no state behaviour type '{}' is registered", type);
    return nullptr;
  }
  return it->second(settings);
}

}  // namespace Platform::StateBehaviours
