/*
 * Derives particle settings for pooled effects from the text of their type names. Full picks
 * colour, size, motion and amounts by testing name parts in a fixed order, For thins the result
 * when low is set, and Apply writes it into a particle system.
 */
#include "core/pool/EffectParticles.h"

#include <algorithm>
#include <string_view>

#include "platform/render/ParticleSystem.h"

namespace Game {

namespace {

bool Has(std::string_view name, std::string_view part) {
  return name.find(part) != std::string_view::npos;
}

constexpr float kGravity = 9.81f;  // world units per second squared

// Colour of what comes out of a creature that is hit.
Platform::Color BloodOf(std::string_view n) {
  // Prefixes decide the colour, so a name starting with Robot gives grey; names that match no test
  // fall through to red.
  if (n.starts_with("Robot")) return {0.35f, 0.35f, 0.4f, 1};
  if (n.starts_with("Alien")) return {0.3f, 0.9f, 0.2f, 1};
  if (n.starts_with("Zombie") || n.starts_with("BlockyZombie")) return {0.35f, 0.5f, 0.1f, 1};
  if (n.starts_with("Cockroach") || n == "BloodKakaha") return {0.45f, 0.3f, 0.1f, 1};
  if (n.starts_with("BlockyMiner") || n.starts_with("BlockyStalker")) return {0.55f, 0.08f, 0.08f, 1};
  return {0.6f, 0.02f, 0.02f, 1};
}

// These parts are broad, so Full asks this only after the shooting, shell, explosion, fire and
// bullet-hit tests; a name holding both Explosion and Death counts as an explosion.
bool IsBlood(std::string_view n) {
  return Has(n, "Blood") || Has(n, "Damage") || Has(n, "HeadShot") || Has(n, "Fountain") || Has(n, "Death") ||
         Has(n, "Kill");
}

// The first match wins, so moving a test can change the look of names that hold several of the
// parts.
ParticleTemplate Full(PoolItemType type) {
  const std::string_view n = ToString(type);
  const bool laser = Has(n, "Laser");
  if (Has(n, "ShootEffect") || Has(n, "MuzzleFlare")) {
    const Platform::Color c = laser ? Platform::Color{0.4f, 0.9f, 1, 1} : Platform::Color{1, 0.85f, 0.4f, 1};
    return {c, 0.3f, 6, 0.1f, 2, 0, 20, 0};
  }
  if (Has(n, "Shell")) return {{0.8f, 0.6f, 0.2f, 1}, 0.05f, 1, 0.8f, 2, kGravity, 30, 0};
  if (Has(n, "Explosion")) {
    Platform::Color c{1, 0.55f, 0.1f, 1};
    if (n.starts_with("Color")) c = {0.9f, 0.3f, 0.9f, 1};
    if (n.starts_with("NonLetal")) c = {1, 0.5f, 0.8f, 1};
    const bool small = Has(n, "Small");
    // Gravity is -1, opposite in sign to kGravity, so the burst drifts against the pull that
    // shells get.
    return {c, small ? 0.5f : 0.8f, small ? 24 : 40, 0.9f, small ? 4.0f : 6.0f, -1, 180, 0};
  }
  // The one entry with a nonzero emission rate, 20; the others emit their burst alone.
  if (Has(n, "Fire")) return {{1, 0.4f, 0.05f, 1}, Has(n, "Small") ? 0.25f : 0.4f, 8, 0.7f, 1.5f, -2, 15, 20};
  if (Has(n, "BulletHit")) {
    const Platform::Color c = laser ? Platform::Color{0.4f, 0.9f, 1, 1} : Platform::Color{1, 0.9f, 0.6f, 1};
    return {c, 0.08f, 12, 0.35f, 4, 6, 60, 0};
  }
  if (IsBlood(n)) return {BloodOf(n), 0.12f, 20, 0.6f, 3, kGravity, 45, 0};
  if (n.starts_with("Dust")) return {{0.6f, 0.58f, 0.55f, 0.7f}, 0.5f, 10, 1.2f, 1, 0, 80, 0};
  if (n == "Papers") return {{0.95f, 0.95f, 0.9f, 1}, 0.1f, 15, 1.5f, 2.5f, 2, 90, 0};
  if (n == "ParticleLeaf") return {{0.3f, 0.6f, 0.15f, 1}, 0.1f, 12, 1.5f, 2, 2, 90, 0};
  if (n == "ParticleMoney") return {{0.4f, 0.8f, 0.3f, 1}, 0.12f, 15, 1.5f, 3, 3, 60, 0};
  if (n == "ParticleGold") return {{1, 0.84f, 0, 1}, 0.1f, 15, 1.2f, 3, kGravity, 60, 0};
  if (n == "ParticleWater") return {{0.3f, 0.6f, 1, 0.8f}, 0.08f, 25, 0.8f, 3, kGravity, 30, 0};
  if (n == "ParticleToiletTile") return {{0.85f, 0.9f, 0.95f, 1}, 0.12f, 10, 1, 3, kGravity, 60, 0};
  if (n.starts_with("Shield")) return {{0.5f, 0.8f, 1, 0.6f}, 0.6f, 12, 0.5f, 1, 0, 180, 0};
  // A plain white burst for names that match nothing, so a newly added type still has usable
  // settings.
  return {{1, 1, 1, 1}, 0.15f, 8, 0.6f, 2, 0, 45, 0};
}

}  // namespace

ParticleTemplate EffectParticles::For(PoolItemType type, bool low) {
  ParticleTemplate t = Full(type);
  if (low) {
    // A burst of 40 becomes 20, but integer halving turns the single shell into 0, and without the
    // minimum of 1 it would not appear.
    t.burst = std::max(1, t.burst / 2);
    t.rate *= 0.5f;
  }
  return t;
}

// Expects values already thinned by For, since maxParticles is sized from the burst and rate
// given: a full explosion gets 40 + 0 + 1 = 41, a low one 20 + 0 + 1 = 21.
void EffectParticles::Apply(const ParticleTemplate& t, Platform::ParticleSystem& system) {
  system.startColor = t.color;
  system.startSize = t.size;
  system.startLifetime = t.lifetime;
  system.startSpeed = t.speed;
  system.gravity = t.gravity;
  system.coneAngle = t.coneAngle;
  system.emissionRate = t.rate;
  system.playOnAwake = false;
  // Room for one burst and what a burning effect adds over a particle's life.
  system.maxParticles = static_cast<size_t>(t.burst) + static_cast<size_t>(t.rate * t.lifetime) + 1;
}

}  // namespace Game
