#pragma once
// What the shooting below asks of cover mode while a cover scene runs: the
// running hostage's shield against a blast, the thrown shield's armored
// runners and the kill camera's cover rule. The cover level services
// install them at scene start and take them back at its end.
#include "platform/engine/Math.h"

namespace Game {

void InstallCoverShootingHooks();
void RemoveCoverShootingHooks();

// The kill camera's cover rule: one camera a scene, never on level 1, between
// 35% and 85% of the path; then a blast taking more than 7 runners or a
// line of more than 4 killable enemies.
bool CoverKillCameraCheck(const Platform::Vector3& from, const Platform::Vector3& v, float& reach,
                          Platform::Vector3& target, int damage);

}  // namespace Game
