#pragma once
// The name of a killable type as logs and tools print it ("Heroic"); a value
// outside the enumeration prints as its number.
#include <string>

#include "core/types/KillableTypes.h"

namespace Game {

[[nodiscard]] std::string ToString(HealthType type);

}  // namespace Game
