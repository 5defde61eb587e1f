#pragma once
// Shows the cover tutorials' message through the scene's screens.
namespace UI {

// Installs the host into the tutorials' message link; called at start-up.
void InstallTutorialMessageHost();

}  // namespace UI
