#pragma once
// The chunk templates of characters and explosives ("Prefabs/Chunk/..."):
// enemies on the enemy layer with their Enemy and difficulty switches,
// hostages on the hostage layer, barrels on the explosive layer tagged as
// explosion targets. Skins and health come later; these carry what chunk
// files configure.
namespace Game {

// Registers every template not registered yet; safe to call again.
void RegisterShootingTemplates();

}  // namespace Game
