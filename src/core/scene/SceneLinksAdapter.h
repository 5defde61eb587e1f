#pragma once
// The scene's list of its key objects, set up with the scene; SceneLinks
// copies them at scene start.
#include "core/scene/TransformHandle.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"


namespace Platform {
class Camera;
class Canvas;
class Animator;
class Transform;
class CameraBrain;
}  // namespace Platform

namespace Game {
class Player;
}

namespace Game::DataStorage {

class SceneLinksAdapter final : public Platform::Component {
 public:
  SceneLinksAdapter() { SetFrameHooks(0); }

  Platform::Handle<Platform::Camera> _mainCamera;
  Platform::Handle<Platform::Camera> _uiCamera;
  Platform::Handle<Platform::Canvas> _canvas;
  Platform::Handle<Platform::Animator> _helicopterAnimator;
  Platform::Handle<Game::Player> _player;
  TransformHandle _gameRoot;
  Platform::Handle<Platform::CameraBrain> _camrigBrain;
  bool _isGameplayScene = false;
};

}  // namespace Game::DataStorage
