/*
 * Keeps one launcher callback for the whole program and hands each enemy shot to it. A later
 * Install replaces the earlier callback, and installing an empty function makes Launch refuse
 * shots again.
 */
#include "skins/weapons/EnemyShots.h"

#include "platform/engine/Log.h"

namespace Game::Skins {

namespace {
EnemyShots::Launcher& Installed() {
  static EnemyShots::Launcher launcher;
  return launcher;
}
}  // namespace

void EnemyShots::Install(Launcher launcher) { Installed() = std::move(launcher); }
bool EnemyShots::IsInstalled() noexcept { return static_cast<bool>(Installed()); }

bool EnemyShots::Launch(ISkinGun& gun, IEnemy* owner) {
  if (!Installed()) {
    static bool warned = false;
    if (!warned) Platform::Log::Error("EnemyShots: no enemy bullet launcher installed; enemy shots do not fly");
    warned = true;
    return false;
  }
  Installed()(gun, owner);
  return true;
}

}  // namespace Game::Skins
