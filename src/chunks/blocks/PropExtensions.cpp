/*
 * Captures, checks and applies three kinds of prop records: explosive settings, body masses and
 * linked child poses. Capture clears the old records and reads the built tree; the mass and link
 * blocks also compare each object with a probe of its template and keep only differences. Check
 * looks for the needed component on the probes, and applying relies on that result, so it
 * dereferences components without testing them. A record's Id serves as the index into the
 * transforms in every block here.
 */
#include "chunks/blocks/PropExtensions.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "chunks/blocks/ChildTransformLink.h"
#include "chunks/blocks/TemplateProbes.h"
#include "chunks/blocks/TransformPose.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "shooting/explosions/Explosive.h"

namespace ChunkSaveSystem {

namespace {

// Being squared, 0.01 allows a distance of 0.1 units; the same limit is applied to the scale
// difference.
inline constexpr float kPoseTolerance = 0.01f;      // squared distance, units²
// The dot product is the cosine of half the angle between two rotations, so 0.99 lets turns of up
// to about 16 degrees count as unchanged.
inline constexpr float kRotationTolerance = 0.99f;  // quaternion dot

// Compares local values, so moving the parent object does not make a linked child count as
// changed.
bool Differ(const Platform::GameObject& a, const Platform::GameObject& b) {
  const Platform::Transform& ta = a.GetTransform();
  const Platform::Transform& tb = b.GetTransform();
  auto sqr = [](const Platform::Vector3& v) { return glm::dot(v, v); };
  return a.ActiveSelf() != b.ActiveSelf() || sqr(ta.LocalPosition() - tb.LocalPosition()) > kPoseTolerance ||
         sqr(ta.LocalScale() - tb.LocalScale()) > kPoseTolerance ||
         glm::dot(ta.LocalRotation(), tb.LocalRotation()) < kRotationTolerance;
}

}  // namespace

// The tolerance grows with the larger mass: for 10 and 10.00002 it is about 0.00001, so they
// differ. The tiny floor matters when both masses are 0, since the strict comparison 0 < 0 would
// otherwise call them unequal.
bool MassesApproximatelyEqual(float a, float b) noexcept {
  const float tolerance =
      std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8);
  return std::fabs(b - a) < tolerance;
}

void ExplosiveExtension::ReadFromTransforms(const ChunkPrefabConfig&, ChunkTransforms transforms,
                                            std::span<const ChunkTransformData>) {
  // Starting from an empty list lets capture run repeatedly without piling up records.
  _datas.clear();
  for (size_t i = 0; i < transforms.size(); ++i) {
    auto* e = transforms[i]->GetGameObject().GetComponent<Game::Explosive>();
    if (!e) continue;
    const auto& s = e->GetSettings();
    // Settings are stored for every Explosive found, with no template comparison. The values are
    // positional, and WriteToTransforms passes them back in the same order, so both lists must
    // change together.
    _datas.push_back({static_cast<uint16_t>(i), s.explosionRadius, s.explosionForce, s.nextExplosionDelay, s.damage,
                      s.participateInSequences, s.runningAgentExplosionRadius,
                      static_cast<int32_t>(s.explosionPrefab)});
  }
}

void ExplosiveExtension::WriteToTransforms(ChunkTransforms transforms) {
  for (const auto& d : _datas) {
    auto* e = transforms[d.Id]->GetGameObject().GetComponent<Game::Explosive>();
    e->SetSettings({d.Radius, d.Force, d.Delay, d.Damage, d.IsSequence, d.AgentRadius,
                    static_cast<Game::PoolItemType>(d.EplosionPrefab)});
  }
}

// An Id beyond the object table gives a null probe and is reported here, which keeps
// WriteToTransforms from indexing with it.
std::string ExplosiveExtension::Check(TemplateProbes& probes) const {
  for (size_t i = 0; i < _datas.size(); ++i) {
    Platform::GameObject* probe = probes.ForObject(_datas[i].Id);
    if (!probe || !probe->GetComponent<Game::Explosive>())
      return probes.BlockError(7, i, probes.Describe(_datas[i].Id) + " carries no Explosive");
  }
  return {};
}

void RigidbodyExtension::ReadFromTransforms(const ChunkPrefabConfig& config, ChunkTransforms transforms,
                                            std::span<const ChunkTransformData> transformsData) {
  _datas.clear();
  // These probes live only for this call; their instances are destroyed when it returns.
  TemplateProbes probes(config, transformsData);
  for (const auto& record : transformsData) {
    // An object without a template has no mass to compare against, so it never yields a record.
    if (record.PrefabId == 0 || record.Id >= transforms.size()) continue;
    auto* body = transforms[record.Id]->GetGameObject().GetComponent<Platform::Rigidbody>();
    Platform::GameObject* probe = probes.ForObject(record.Id);
    auto* templateBody = probe ? probe->GetComponent<Platform::Rigidbody>() : nullptr;
    if (body && templateBody && !MassesApproximatelyEqual(body->Mass(), templateBody->Mass()))
      _datas.push_back({record.Id, body->Mass()});
  }
}

void RigidbodyExtension::WriteToTransforms(ChunkTransforms transforms) {
  for (const auto& d : _datas) transforms[d.Id]->GetGameObject().GetComponent<Platform::Rigidbody>()->SetMass(d.Mass);
}

std::string RigidbodyExtension::Check(TemplateProbes& probes) const {
  for (size_t i = 0; i < _datas.size(); ++i) {
    Platform::GameObject* probe = probes.ForObject(_datas[i].Id);
    if (!probe || !probe->GetComponent<Platform::Rigidbody>())
      return probes.BlockError(8, i, probes.Describe(_datas[i].Id) + " carries no rigid body");
  }
  return {};
}

// One changed child is enough to store the poses of all linked children, because entries are
// matched to links by position and carry no child identity.
void ChildTransformLinkExtension::ReadFromTransforms(const ChunkPrefabConfig& config, ChunkTransforms transforms,
                                                     std::span<const ChunkTransformData> transformsData) {
  _datas.clear();
  TemplateProbes probes(config, transformsData);
  for (const auto& record : transformsData) {
    if (record.PrefabId == 0 || record.Id >= transforms.size()) continue;
    auto* link = transforms[record.Id]->GetGameObject().GetComponent<ChildTransformLink>();
    Platform::GameObject* probe = probes.ForObject(record.Id);
    auto* templateLink = probe ? probe->GetComponent<ChildTransformLink>() : nullptr;
    if (!link || !templateLink) continue;
    bool differs = false;
    for (size_t i = 0; i < link->Links().size() && !differs; ++i) {
      Platform::GameObject* mine = link->Links()[i].Get();
      // A link beyond the end of the template's list gets null here and therefore counts as a
      // difference.
      Platform::GameObject* theirs = i < templateLink->Links().size() ? templateLink->Links()[i].Get() : nullptr;
      differs = !mine || !theirs || Differ(*mine, *theirs);
    }
    if (!differs) continue;
    ChildTransformLinkData d;
    d.Id = record.Id;
    for (const auto& child : link->Links()) {
      Platform::GameObject* go = child.Get();
      // A missing child already set differs above, so an object with a lost link always ends here
      // instead of being skipped as unchanged.
      if (!go) throw ChunkWriteError(fmt::format("object {}: a linked child is gone", record.Id));
      d.ChildrenData.push_back(CaptureChildTransform(*go));
    }
    _datas.push_back(std::move(d));
  }
}

void ChildTransformLinkExtension::WriteToTransforms(ChunkTransforms transforms) {
  for (const auto& d : _datas) {
    auto* link = transforms[d.Id]->GetGameObject().GetComponent<ChildTransformLink>();
    // Check made sure there is an entry per link; extra entries are ignored.
    const size_t n = std::min(link->Links().size(), d.ChildrenData.size());
    // A link whose child is gone is passed over, but its entry is still used up, so later children
    // keep their own poses.
    for (size_t i = 0; i < n; ++i)
      if (Platform::GameObject* child = link->Links()[i].Get()) ApplyChildTransform(d.ChildrenData[i], *child);
  }
}

// With three links, two entries are refused and four are accepted.
std::string ChildTransformLinkExtension::Check(TemplateProbes& probes) const {
  for (size_t i = 0; i < _datas.size(); ++i) {
    Platform::GameObject* probe = probes.ForObject(_datas[i].Id);
    auto* link = probe ? probe->GetComponent<ChildTransformLink>() : nullptr;
    if (!link) return probes.BlockError(9, i, probes.Describe(_datas[i].Id) + " carries no ChildTransformLink");
    if (_datas[i].ChildrenData.size() < link->Links().size())
      return probes.BlockError(
          9, i,
          fmt::format("{} child entries for {} linked children", _datas[i].ChildrenData.size(), link->Links().size()));
  }
  return {};
}

}  // namespace ChunkSaveSystem
