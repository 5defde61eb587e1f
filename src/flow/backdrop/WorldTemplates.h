#pragma once
// The worlds' scenery templates the worlds configuration names: one backdrop
// per world (ground and a ring of distant buildings round the level, in the
// world's colours; scenery only, nothing to hit), the cover worlds' street
// starts and the facade pieces.
namespace Game {

// Safe to call more than once.
void RegisterWorldTemplates();

}  // namespace Game
