/*
 * Takes a character from skin creation through damage to removal. Awake builds and hides the skin
 * and only then reads health; Activate raises the alive flag, without which SetDamage ignores
 * hits, and shows the bar. Shoot and Explode send their damage into SetDamage, which calls the
 * virtual Kill or OnDamaged, saves boss health, updates the bar and raises the damaged event last.
 * Kill and Annihilate both set the removed flags and give the bar back.
 */
#include "shooting/killables/Killable.h"

#include <algorithm>
#include <vector>

#include "core/data/Var.h"
#include "core/pool/PoolManager.h"
#include "core/settings/GlobalSettings.h"
#include "core/types/HealthTypeName.h"
#include "core/utils/TransformExtension.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/physics/Collider.h"
#include "shooting/display/HealthBar.h"
#include "shooting/killables/IRagdollElement.h"
#include "skins/KillableSkinGenerator.h"
#include "skins/SkinContainer.h"
#include "skins/roles/BaseSkinBody.h"

namespace Game {

namespace {
// A killed boss is saved with this share of its health, and never with 0,
// which reads as "no saved health".
constexpr int32_t kBossSaveDivisor = 10;
}  // namespace

Killable::~Killable() = default;

void Killable::SetDefaultSkinContainer(Skins::SkinContainer* container) { _defaultSkinContainer = container; }

// A container counts as the skin only once it is initialised, which is why callers use its Body()
// without a null check of their own.
Skins::SkinContainer* Killable::SkinContainer() const {
  Skins::SkinContainer* skin = _skinContainer.GetAlive();
  return (skin && skin->IsInitialised()) ? skin : nullptr;
}

HealthBar* Killable::CurrentHealthBar() const { return _healthBar.GetAlive(); }

// When no skin could be made, ReadHealth is skipped and the removed character keeps its default
// health of 0.
void Killable::Awake() {
  if (!InstantiateSkin()) return;
  SkinContainer()->Hide();
  ReadHealth();
}

void Killable::OnDestroy() {
  // At a scene's end its controller tears the level services (and the pool)
  // down before the characters go: a bar held then has no pool to go back
  // to, so it goes with its character.
  if (!PoolManager::Instance()) {
    HealthBar* bar = CurrentHealthBar();
    _healthBar.Reset();
    if (bar) Platform::Engine::Current().Destroy(bar->GetGameObject());
    return;
  }
  ReturnHealthBar();
}

bool Killable::InstantiateSkin() {
  auto& engine = Platform::Engine::Current();
  // The parent is noted before the placeholder is destroyed; later calls find the handle empty and
  // reuse that remembered parent.
  if (Skins::SkinContainer* placeholder = _defaultSkinContainer.Get()) {
    _skinContainerParent = placeholder->GetTransform().Parent();
    engine.Destroy(&placeholder->GetGameObject());
    _defaultSkinContainer.Reset();
  }
  Platform::Transform* parent = _skinContainerParent.Get();
  if (!parent) parent = &GetTransform();
  if (Skins::SkinContainer* old = _skinContainer.Get()) engine.Destroy(&old->GetGameObject());
  // Cleared before the new skin is made, so a failure below leaves no skin instead of a handle to
  // the destroyed one.
  _skinContainer.Reset();

  const Platform::Template skinTemplate = Skins::KillableSkinGenerator::GetSkin(_healthType);
  Platform::GameObject* skinObject = skinTemplate.Valid() ? engine.Instantiate(skinTemplate, parent) : nullptr;
  Skins::SkinContainer* skin = skinObject ? skinObject->GetComponent<Skins::SkinContainer>() : nullptr;
  if (!skin || !skin->Init(*this)) {
    Platform::Log::Error("Killable: no skin for health type {} at {} (template '{}'); the character is removed",
                         ToString(_healthType), TransformExtension::GetFullPath(GetTransform()),
                         skinTemplate.path);
    if (skinObject) engine.Destroy(skinObject);
    SetRemoved();
    return false;
  }
  _skinContainer = skin;
  // The template's own volume stands in for the character until a skin dresses
  // it; from then on bullets, blasts and aim meet the skin's colliders, which
  // know the head and carry the ragdoll's bodies, and which death switches off.
  std::vector<Platform::Collider*> own;
  GetGameObject().GetComponents(own);
  for (Platform::Collider* c : own) c->SetEnabled(false);
  if (auto* element = dynamic_cast<IRagdollElement*>(_activatedRagdoll.GetAlive()))
    element->Init(skin->Body(), skin->Ragdoll());
  return true;
}

// A saved value replaces only the current health, not the maximum, so the bar can open partly
// filled: a maximum of 50 with a saved boss health of 5 shows 0.1.
void Killable::ReadHealth() {
  _maxHealth = GlobalSettings::GetHealthData(_healthType).GetHealth(GlobalSettings::GetHealthLevel());
  _currentHealth = _maxHealth;
  if (_healthType == HealthType::Heroic && Var::LastBossHealth() > 0) {
    _currentHealth = Var::LastBossHealth();
  } else if (_healthType == HealthType::Armored) {
    _currentHealth = SavedArmoredHealth();
  }
  _isHealthBar = _maxHealth > 1;
}

int32_t Killable::SavedArmoredHealth() const {
  const auto list = Var::HealthList();
  if (!list) return _maxHealth;
  // Entries are matched by the object's full path, so renaming or reparenting the object loses its
  // saved health and gives it the maximum. If a path occurs twice, the first entry wins.
  const std::string path = TransformExtension::GetFullPath(GetTransform());
  for (const PersistentHealth& saved : *list)
    if (saved.Path() == path) return saved.Health();
  return _maxHealth;
}

Platform::Vector3 Killable::Center() const {
  Skins::SkinContainer* skin = SkinContainer();
  Platform::Collider* full = skin ? skin->Body()->FullCollider() : nullptr;
  if (!full) return GetTransform().Position();
  const Platform::Bounds bounds = full->GetBounds();
  // Raises the point from the middle towards the head by half of extents.y: a centre at y 1 with
  // extents.y of 1 gives y 1.5.
  return bounds.center + Platform::Vec3::Up * (bounds.extents.y * 0.5f);
}

void Killable::SetExternalHealth(int32_t maxHealth) {
  // -1 marks a maximum still to be supplied, so ReadHealth must have run first (the member starts
  // at 0). Setting a real value removes the marker, and a second call is then ignored.
  if (_maxHealth != -1 || _healthType != HealthType::CoverModeArmored) return;
  _maxHealth = maxHealth;
  _currentHealth = maxHealth;
  _isHealthBar = maxHealth > 1;
}

// Health is left as it stands, so activating again keeps earlier damage.
void Killable::Activate() {
  if (!SkinContainer()) return;
  SetActiveFlags();
  ShowHealthBar();
}

void Killable::SetFullDamage(DamageCause damageCause) {
  // Goes through SetDamage, so an invincible or inactive character ignores even this.
  SetDamage(_maxHealth, GetTransform().Position(), damageCause);
}

// Health is not clamped: from 5, a hit of 3 leaves 2 and calls OnDamaged, and another 3 leaves -1
// and calls Kill. The damaged event follows a fatal hit too, after Kill has run, so its handlers
// see the final state.
void Killable::SetDamage(int32_t damage, const Platform::Vector3& position, DamageCause cause) {
  if (!_isAlive || _invincible) return;
  _currentHealth -= damage;
  if (_currentHealth <= 0)
    Kill(cause, damage, position);
  else
    OnDamaged(damage, position);
  SaveBossHealth();
  // Kill returned the bar; a bar still held belongs to a living character.
  if (HealthBar* bar = CurrentHealthBar(); bar && _isHealthBar && _maxHealth > 0)
    bar->SetValue(static_cast<float>(_currentHealth) / static_cast<float>(_maxHealth));
  _damaged.Invoke();
}

void Killable::SaveBossHealth() {
  if (_healthType != HealthType::Heroic) return;
  // A maximum of 50 saves 5 for a killed boss; a maximum of 5 divides to 0 and is raised to 1.
  Var::SetLastBossHealth(_currentHealth > 0 ? _currentHealth : std::max(1, _maxHealth / kBossSaveDivisor));
}

void Killable::Shoot(float /*bulletImpulse*/, const Platform::Vector3& position, const Platform::Vector3& /*direction*/,
                     float /*upImpulse*/, float /*forwardImpulse*/, Platform::Collider* target, int32_t damage,
                     bool isFakeDamage, const PlayerBulletEffect& effects, bool /*secondaryBullet*/,
                     DamageCause damageCause) {
  // Read before SetDamage, which may clear the flag: OnKilled must run for the killing hit but not
  // for later hits on the dead character.
  const bool wasAlive = _isAlive;
  if (wasAlive && !isFakeDamage) SetDamage(damage, position, damageCause);
  if (_isKilled) {
    if (wasAlive) OnKilled(position, effects);
    return;
  }
  // Fake hits and hits on a character not yet activated also get here, so a head shot can be
  // reported without any loss of health.
  if (IsHeadCollider(target)) OnHeadShot(position);
}

void Killable::Explode(DamageCause damageCause, float impulse, const Platform::Vector3& direction, int32_t damage,
                       float upImpulse) {
  Skins::SkinContainer* skin = SkinContainer();
  Platform::Collider* full = skin ? skin->Body()->FullCollider() : nullptr;
  // Uses the virtual Shoot with the full collider as target, so a subclass handles a blast like a
  // main bullet striking the whole body at the character's origin.
  Shoot(impulse, GetTransform().Position(), direction, upImpulse, 0, full, damage, false,
        PlayerBulletEffect::GetDefault(), false, damageCause);
}

void Killable::Kill(DamageCause /*damageCause*/, int32_t /*damage*/, const Platform::Vector3& /*position*/) {
  SetRemoved();
  if (Skins::SkinContainer* skin = SkinContainer()) {
    if (Platform::Collider* full = skin->Body()->FullCollider()) full->SetEnabled(false);
    if (Platform::Collider* neck = skin->Body()->NeckCollider()) neck->SetEnabled(false);
  }
  ReturnHealthBar();
}

// Bypasses Kill and SetDamage, so neither the damaged event nor the boss save happens and health
// keeps its last value.
void Killable::Annihilate(bool /*withPoints*/, DamageCause /*damageCause*/) {
  SetRemoved();
  ReturnHealthBar();
}

void Killable::StunEnable(float /*stunSpeed*/) {
  if (_isAlive && !_isStun) _isStun = true;
}

void Killable::StunDisable() {
  if (_isAlive && _isStun) _isStun = false;
}

bool Killable::IsHeadCollider(const Platform::Collider* collider) const {
  Skins::SkinContainer* skin = SkinContainer();
  return skin && collider && skin->Body()->IsHeadCollider(collider);
}

bool Killable::IsSolidCollider(const Platform::Collider* collider) const {
  Skins::SkinContainer* skin = SkinContainer();
  return skin && skin->Body()->IsSolidCollider(collider);
}

void Killable::ShowHealthBar() {
  // Without the check for a held bar, a second call would take another one and lose the handle to
  // the first.
  if (!_isHealthBar || CurrentHealthBar()) return;
  HealthBar* bar = HealthBar::Take();
  if (!bar) return;
  bar->Init(GetTransform(), _healthBarHeight, _healthBarScale);
  bar->SetValue(_maxHealth > 0 ? static_cast<float>(_currentHealth) / static_cast<float>(_maxHealth) : 0);
  _healthBar = bar;
}

void Killable::ReturnHealthBar() {
  HealthBar* bar = CurrentHealthBar();
  _healthBar.Reset();
  if (bar) bar->Hide();
}

}  // namespace Game
