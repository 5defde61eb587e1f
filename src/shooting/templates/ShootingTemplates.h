#pragma once
// The chunk templates of characters and explosives ("Prefabs/Chunk/..."):
// enemies on the enemy layer with their Enemy (health type, exclamation mark,
// head-shot gap) and difficulty switches, hostages on the hostage layer with
// a health-type source and a help balloon, barrels on the explosive layer
// tagged as explosion targets. Each character carries a placeholder skin that
// its real skin replaces when it wakes. Also the exclamation mark and the
// pooled health bar widget.
namespace Game {

// Registers every template not registered yet; safe to call again.
void RegisterShootingTemplates();

}  // namespace Game
