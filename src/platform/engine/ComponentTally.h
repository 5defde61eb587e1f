#pragma once
// One process-wide observer of every component attached to any object, for
// content checks that tally what the game makes. Unset in the game itself.
#include <functional>

namespace Platform {

class Component;

void SetComponentTally(std::function<void(const Component&)> observer);

}  // namespace Platform
