#pragma once
// The game has no cover scene yet, so cover levels are played as classic
// ones. The tests of the level-type rules hold one of these to see the types
// as they read once a "CoverMode" scene exists; it is gone again afterwards.
#include "flow/level/LevelSceneLoader.h"
#include "platform/engine/Scenes.h"

namespace TestSupport {

class CoverSceneStandIn final {
 public:
  CoverSceneStandIn() { Platform::Registry::Instance().RegisterScene(Game::LevelSceneLoader::kCoverScene, [] {}); }
  ~CoverSceneStandIn() { Platform::Registry::Instance().UnregisterScene(Game::LevelSceneLoader::kCoverScene); }
  CoverSceneStandIn(const CoverSceneStandIn&) = delete;
  CoverSceneStandIn& operator=(const CoverSceneStandIn&) = delete;
};

}  // namespace TestSupport
