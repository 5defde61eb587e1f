/*
 * Splits a pane between a fading front, a destroyer that takes the hits and the pieces it
 * scatters. They refer to each other through handles that are looked up at each use, so a part
 * that has gone is skipped. ActivatedGlass arms the destroyer through SetActive, and the destroyer
 * in turn drives the pieces. Setup has to precede the destroyer's Awake, which gathers the pieces
 * from the root given there.
 */
#pragma once
// Breakable panes: faint and unbreakable until their chunk is active, then
// faded in; a bullet, a blast or a hard knock swaps the pane for pieces that
// fly off and grow more opaque the faster they go.
#include <vector>

#include "core/contracts/IActivatedElement.h"
#include "core/contracts/IExplosionTarget.h"
#include "core/contracts/IHitTarget.h"
#include "platform/engine/Component.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/engine/Time.h"
#include "platform/render/Render.h"

namespace Game {

class GlassPiece final : public Platform::Component {
 public:
  // Needs no frame hook: physics moves the piece, and GlassDestroyer::Update advances its opacity.
  GlassPiece() { SetFrameHooks(0); }

  // The start value is read only by Explode, while the end value and speed are read at each update
  // and so also affect a break in progress.
  void SetLook(float startOpacity, float endOpacity, float opacitySpeed) noexcept {
    _startOpacity = startOpacity;
    _endOpacity = endOpacity;
    _opacitySpeed = opacitySpeed;
  }
  void Awake() override;

  void Explode(float impulse, const Platform::Vector3& position, float radius, Platform::ForceMode mode);
  void UpdateBreak(float deltaTime);
  [[nodiscard]] float CurrentOpacity() const noexcept { return _currentOpacity; }

 private:
  float _startOpacity = 0.2f;
  float _endOpacity = 0.5f;
  float _opacitySpeed = 1;
  // Zero until Explode sets the start value.
  float _currentOpacity = 0;
  Platform::Handle<Platform::Rigidbody> _rigidbody;
  Platform::Handle<Platform::MeshRenderer> _renderer;
};

class GlassDestroyer final : public Platform::Component, public IHitTarget, public IExplosionTarget {
 public:
  // Seconds after a break in which the pieces' opacity is updated.
  static constexpr float kBreakAnimationTime = 1;

  GlassDestroyer() { SetFrameHooks(kUpdate); }

  struct Parts {
    Platform::GameObject* fullGlass = nullptr;
    Platform::Collider* hitCollider = nullptr;
    Platform::GameObject* piecesRoot = nullptr;
  };
  struct Tuning {
    // How far behind the hit the push is centred, against its direction; 0 centres it on the hit
    // point.
    float explosionDistance = 0;
    // Used for shots and knocks; a blast brings its own radius.
    float explosionRadius = 0;
    // A knock has to exceed this: at the default, an impulse of exactly 50 leaves the pane whole.
    float impulseThreshold = 50;
    bool extraNoise = false;
  };
  void Setup(const Parts& parts, const Tuning& tuning);

  void Awake() override;
  void Update() override;
  void OnCollisionEnter(const Platform::Collision& collision) override;

  void Shoot(float bulletImpulse, const Platform::Vector3& position, const Platform::Vector3& direction) override;
  void Explode(Explosive& bomb, float explosionRadius) override;

  [[nodiscard]] bool IsBroken() const noexcept { return _isBroken; }
  [[nodiscard]] bool IsActive() const noexcept { return _isActive; }
  [[nodiscard]] Platform::Collider* HitCollider() const noexcept { return _hitCollider.Get(); }
  // The centre of the hit collider's world bounds.
  [[nodiscard]] Platform::Vector3 GetCenter() const;
  // Sets the gate that Shoot and Explode test; it starts closed, so they do nothing until the pane
  // is switched on.
  void SetActive(bool isActive) noexcept { _isActive = isActive; }
  [[nodiscard]] const std::vector<Platform::Handle<GlassPiece>>& Pieces() const noexcept { return _pieces; }

 private:
  void Break();
  void ExplodePieces(float impulse, const Platform::Vector3& origin, float radius, Platform::ForceMode mode);

  Platform::Handle<Platform::GameObject> _fullGlass;
  Platform::Handle<Platform::Collider> _hitCollider;
  Platform::Handle<Platform::GameObject> _piecesRoot;
  Tuning _tuning;
  // Holds only the pieces kept by Awake; those dropped under PerformanceHalfPieces are inactive
  // and get no push.
  std::vector<Platform::Handle<GlassPiece>> _pieces;
  float _breakAnimationTime = 0;
  bool _isActive = false;
  // Stays true after a break, whereas _isBreakAnimation falls back to false when the time runs
  // out.
  bool _isBroken = false;
  bool _isBreakAnimation = false;
};

class ActivatedGlass : public Platform::Component, public IActivatedElement {
 public:
  static constexpr float kDelayBeforeOpacity = 2;

  ActivatedGlass() { SetFrameHooks(kUpdate); }

  struct Look {
    float enabledOpacity = 0;
    // Replaced by the enabled opacity when GlassEnabledAlways is set, so the pane then looks the
    // same in both states.
    float disabledOpacity = 0;
    // Opacity change per second: at 0.5, a fade from 0 to 0.4 takes 0.8 s.
    float fillSpeed = 1;
    float delayBeforeOpacity = kDelayBeforeOpacity;
  };
  void Setup(Platform::MeshRenderer* renderer, GlassDestroyer* destroyer, const Look& look);

  void Awake() override;
  void Update() override { Step(Platform::Time::DeltaTime()); }

  void Init() override;
  void Enable() override;
  void Disable() override;
  // Fading out runs in this component's own Update, which is why UpdateDisable has nothing to do.
  [[nodiscard]] bool PrepareForUpdateDisable() override { return false; }
  void UpdateDisable(float /*deltaTime*/) override {}

  // The chunk where play begins shows its glass at once.
  void ImmediatelyEnable() noexcept { _enableDelay = 0; }
  [[nodiscard]] float CurrentOpacity() const noexcept { return _currentOpacity; }
  [[nodiscard]] float TargetOpacity() const noexcept { return _targetOpacity; }
  [[nodiscard]] bool IsFading() const noexcept { return _isAnimation; }

 protected:
  virtual void SetupDisabledOpacity();
  // One fade step of `deltaTime` scaled seconds.
  virtual void Step(float deltaTime);
  void SwitchOn();

  Platform::Handle<Platform::MeshRenderer> _renderer;
  Platform::Handle<GlassDestroyer> _destroyer;
  Look _look;
  // Working copy of the look's delay, so ImmediatelyEnable can zero it and leave the look
  // unchanged.
  float _enableDelay = kDelayBeforeOpacity;
  float _currentOpacity = 0;
  float _targetOpacity = 0;
  bool _isAnimation = false;

 private:
  void StartFade();
  void WriteOpacity();
};

}  // namespace Game
