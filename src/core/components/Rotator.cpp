/*
 * Turns the object by a negative z step per physics tick: Speed 2 with a 0.02 s tick gives -0.04
 * degrees.
 */
#include "core/components/Rotator.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Game::Components {

void Rotator::FixedUpdate() { GetTransform().Rotate({0, 0, -Speed * Platform::Time::FixedDeltaTime()}); }

}  // namespace Game::Components
