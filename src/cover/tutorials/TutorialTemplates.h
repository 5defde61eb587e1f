#pragma once
// The chunk templates of the tutorials: the armored tutorial's object, the
// energy sphere with its tutorial, and one cover tutorial zone per cover type
// (the glass one with its hit box).
namespace CoverMode {

// Called by RegisterChunkExtensions; registering twice changes nothing.
void RegisterTutorialTemplates();

}  // namespace CoverMode
