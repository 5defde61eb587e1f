/*
 * Takes a pane from faint and inert to breakable, and then to flying pieces. Enable schedules a
 * switch that arms the destroyer and fades the pane towards its enabled opacity; Disable disarms
 * it and fades towards the disabled one. Breaking turns off the hit collider and the whole pane,
 * shows the pieces and pushes them from a point that depends on the cause. For a second afterwards
 * the destroyer passes its frame time to the pieces, which raise their opacity by their own speed.
 */
#include "chunks/props/Glass.h"

#include "core/audio/AudioManager.h"
#include "core/settings/GlobalSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collision.h"
#include "platform/tween/Tweens.h"
#include "shooting/explosions/Explosive.h"

namespace Game {

namespace {
// Every piece shares one look override; only its opacity changes.
Platform::PropertyBlock& SharedPieceBlock() {
  static Platform::PropertyBlock block;
  return block;
}
}  // namespace

// --- GlassPiece ---

void GlassPiece::Awake() {
  _rigidbody = GetGameObject().GetComponent<Platform::Rigidbody>();
  _renderer = GetGameObject().GetComponent<Platform::MeshRenderer>();
  if (!GlobalSettings::Switches.GlassEnabled) GetGameObject().SetActive(false);
}

void GlassPiece::Explode(float impulse, const Platform::Vector3& position, float radius, Platform::ForceMode mode) {
  if (auto* body = _rigidbody.Get()) body->AddExplosionForce(impulse, position, radius, 0, mode);
  // Set even without a body, so that UpdateBreak has its starting value.
  _currentOpacity = _startOpacity;
}

void GlassPiece::UpdateBreak(float deltaTime) {
  if (_currentOpacity >= _endOpacity) return;
  auto* body = _rigidbody.Get();
  const Platform::Vector3 v = body ? body->Velocity() : Platform::Vector3{0, 0, 0};
  // Squared speed drives the rise: with the default look, 3 units per second over 0.02 s adds 9 *
  // 0.02 = 0.18, so 0.2 becomes 0.38, and a second such step is capped at 0.5. A piece at rest
  // gains nothing.
  _currentOpacity = std::min(_endOpacity, _currentOpacity + glm::dot(v, v) * _opacitySpeed * deltaTime);
  Platform::PropertyBlock& block = SharedPieceBlock();
  block.opacity = _currentOpacity;
  if (auto* r = _renderer.Get()) r->properties.opacity = block.opacity;
}

// --- GlassDestroyer ---

void GlassDestroyer::Setup(const Parts& parts, const Tuning& tuning) {
  _fullGlass = parts.fullGlass;
  _hitCollider = parts.hitCollider;
  _piecesRoot = parts.piecesRoot;
  _tuning = tuning;
}

void GlassDestroyer::Awake() {
  _pieces.clear();
  auto* root = _piecesRoot.Get();
  if (!root) return;
  std::vector<GlassPiece*> found;
  root->GetComponentsInChildren(found);
  if (!GlobalSettings::Switches.PerformanceHalfPieces) {
    _pieces.assign(found.begin(), found.end());
    return;
  }
  // Low-end devices keep the even pieces; the odd ones and an odd last one go.
  const size_t kept = found.size() / 2;
  // With five pieces kept is 2: indices 0 and 2 stay, while 1, 3 and 4 are switched off. A single
  // piece gives kept 0, so none remains.
  for (size_t i = 0; i < found.size(); ++i) {
    if (i % 2 == 0 && i / 2 < kept)
      _pieces.emplace_back(found[i]);
    else
      found[i]->GetGameObject().SetActive(false);
  }
}

Platform::Vector3 GlassDestroyer::GetCenter() const {
  if (auto* c = _hitCollider.Get()) return c->GetBounds().center;
  return GetTransform().Position();
}

// Callers push the pieces only after this returns, because the root must be active before forces
// are applied to the bodies under it.
void GlassDestroyer::Break() {
  if (auto* c = _hitCollider.Get()) c->SetEnabled(false);
  if (auto* full = _fullGlass.Get()) full->SetActive(false);
  if (auto* root = _piecesRoot.Get()) root->SetActive(true);
  _breakAnimationTime = kBreakAnimationTime;
  _isBroken = true;
  _isBreakAnimation = true;
  AudioManager::Play(_tuning.extraNoise ? "GlassNoisy" : "Glass");
}

void GlassDestroyer::ExplodePieces(float impulse, const Platform::Vector3& origin, float radius,
                                   Platform::ForceMode mode) {
  for (auto& piece : _pieces)
    if (auto* p = piece.Get()) p->Explode(impulse, origin, radius, mode);
}

void GlassDestroyer::Shoot(float bulletImpulse, const Platform::Vector3& position, const Platform::Vector3& direction) {
  if (!_isActive) return;
  Break();
  // The push starts behind the hit point on the bullet's path: with a distance of 0.5 and a
  // direction of +z, a hit at z = 4 pushes from z = 3.5, so the pieces fly onwards with the
  // bullet.
  ExplodePieces(bulletImpulse, position - _tuning.explosionDistance * direction, _tuning.explosionRadius,
                Platform::ForceMode::Impulse);
}

void GlassDestroyer::Explode(Explosive& bomb, float explosionRadius) {
  if (!_isActive || _isBroken) return;
  Break();
  // A blast pushes from the bomb's own centre with its own radius, so the tuning's distance and
  // radius play no part.
  ExplodePieces(bomb.ExplosionForce(), bomb.GetCenter(), explosionRadius, Platform::ForceMode::Force);
}

void GlassDestroyer::OnCollisionEnter(const Platform::Collision& collision) {
  const float impulse = glm::length(collision.impulse);
  // The negated test also turns away a NaN impulse. With a threshold of 0 or more, what passes is
  // above zero, which the division by impulse below relies on.
  if (!(impulse > _tuning.impulseThreshold)) return;
  Break();
  const Platform::Vector3 point =
      collision.ContactCount() > 0 ? collision.GetContact(0).point : GetTransform().Position();
  ExplodePieces(impulse, point - _tuning.explosionDistance * (collision.impulse / impulse), _tuning.explosionRadius,
                Platform::ForceMode::Impulse);
}

void GlassDestroyer::Update() {
  if (!_isBreakAnimation) return;
  const float dt = Platform::Time::DeltaTime();
  _breakAnimationTime -= dt;
  // The frame that runs past the end updates no piece; they keep the opacity they had reached.
  if (_breakAnimationTime < 0) {
    _isBreakAnimation = false;
    return;
  }
  for (auto& piece : _pieces)
    if (auto* p = piece.Get()) p->UpdateBreak(dt);
}

// --- ActivatedGlass ---

void ActivatedGlass::Setup(Platform::MeshRenderer* renderer, GlassDestroyer* destroyer, const Look& look) {
  _renderer = renderer;
  _destroyer = destroyer;
  _look = look;
  _enableDelay = look.delayBeforeOpacity;
}

// Setup and Awake both reset the delay, so ImmediatelyEnable has to come after them to have an
// effect.
void ActivatedGlass::Awake() { _enableDelay = _look.delayBeforeOpacity; }

void ActivatedGlass::Init() {
  // Zeroed before SetupDisabledOpacity, which may copy this value; with glass switched off, an
  // always-enabled pane then gets 0 for both states.
  if (!GlobalSettings::Switches.GlassEnabled) _look.enabledOpacity = 0;
  SetupDisabledOpacity();
  Disable();
}

void ActivatedGlass::SetupDisabledOpacity() {
  if (GlobalSettings::Switches.GlassEnabledAlways) _look.disabledOpacity = _look.enabledOpacity;
}

void ActivatedGlass::StartFade() {
  auto* r = _renderer.Get();
  // Starts from what the renderer holds now, so a fade reversed halfway does not jump. An unset
  // opacity counts as 0 and is written back at once.
  _currentOpacity = r ? r->properties.opacity.value_or(0.0f) : 0.0f;
  WriteOpacity();
  _isAnimation = true;
}

void ActivatedGlass::WriteOpacity() {
  if (auto* r = _renderer.Get()) r->properties.opacity = _currentOpacity;
}

void ActivatedGlass::Disable() {
  StartFade();
  _targetOpacity = _look.disabledOpacity;
  if (auto* d = _destroyer.Get()) d->SetActive(false);
}

void ActivatedGlass::SwitchOn() {
  StartFade();
  _targetOpacity = _look.enabledOpacity;
  if (auto* d = _destroyer.Get()) d->SetActive(true);
}

void ActivatedGlass::Enable() {
  // Each call schedules its own switch, in real time; the pane is the target,
  // so a pane destroyed meanwhile is never touched.
  Platform::Handle<ActivatedGlass> self(this);
  Platform::Tweens::DelayedCall(
      _enableDelay,
      [self] {
        if (auto* glass = self.GetAlive()) glass->SwitchOn();
      },
      true)
      .SetTarget(this);
}

void ActivatedGlass::Step(float deltaTime) {
  if (!_isAnimation) return;
  // Exact comparison works because the steps below land on the target itself instead of passing
  // it.
  if (_currentOpacity == _targetOpacity) {
    _isAnimation = false;
    return;
  }
  // At speed 1 and 0.15 s a step, a fade from 0.1 to 0.3 goes to 0.25, then 0.4 is cut to 0.3.
  // That last step ends the fade but still writes its value.
  const float change = _look.fillSpeed * deltaTime;
  if (_currentOpacity < _targetOpacity) {
    _currentOpacity += change;
    if (_currentOpacity >= _targetOpacity) _currentOpacity = _targetOpacity, _isAnimation = false;
  } else {
    _currentOpacity -= change;
    if (_currentOpacity <= _targetOpacity) _currentOpacity = _targetOpacity, _isAnimation = false;
  }
  WriteOpacity();
}

}  // namespace Game
