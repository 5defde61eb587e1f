/*
 * Keeps one shared callback and forwards hint requests to it, or logs them while it is empty.
 */
#include "ui/hud/HintRequests.h"

#include "platform/engine/Log.h"

namespace UI::HintRequests {

namespace {
Sink& Bound() {
  // Built on first use, so binding does not depend on static initialisation order.
  static Sink sink;
  return sink;
}
}  // namespace

void Bind(Sink sink) { Bound() = std::move(sink); }
void Unbind() { Bound() = {}; }

void Show(Game::GameHintType type, const Platform::Vector3& worldPosition) {
  if (Bound()) return Bound()(type, worldPosition);
  Platform::Log::Info("Hint {} asked for with no hint collector in the scene", static_cast<int>(type));
}

}  // namespace UI::HintRequests
