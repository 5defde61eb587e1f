#include "core/settings/DebugGate.h"

// The build sets VANTAGE_DEBUG_MENU on this file alone (cmake option of the same name).
#if defined(VANTAGE_DEBUG_MENU) && VANTAGE_DEBUG_MENU
#define VANTAGE_GATE_BUILT true
#else
#define VANTAGE_GATE_BUILT false
#endif

namespace Game {

using Gate = DebugGateOf<VANTAGE_GATE_BUILT>;

bool DebugGate::MenuBuilt() { return Gate::Built; }
bool DebugGate::NoAdsMode() { return Gate::NoAdsMode(); }
bool DebugGate::KillcamEnabled() { return Gate::KillcamEnabled(); }
Platform::TolvKitLanguage DebugGate::Language() { return Gate::Language(); }
int32_t DebugGate::CoverLevelIndex() { return Gate::CoverLevelIndex(); }
std::string DebugGate::ForceWorldId() { return Gate::ForceWorldId(); }
bool DebugGate::Keep(std::string_view key) { return Gate::Keep(key); }

}  // namespace Game
