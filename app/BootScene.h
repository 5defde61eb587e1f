#pragma once
// A small scene that proves the loop until the game's own scenes exist.
namespace App {
void RegisterBootScene();
}
