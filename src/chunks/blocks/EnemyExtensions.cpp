/*
 * Copies enemy-related settings between components and block records, using an object's index in
 * the transform list as its id. Enabler and Enemy components must already be on the template, so
 * Check has to succeed before their records are written; path segments and flight movement can be
 * added on writing. Links between objects are stored as ids, so the whole tree must exist before
 * records are applied.
 */
#include "chunks/blocks/EnemyExtensions.h"

#include <algorithm>

#include "chunks/blocks/TemplateProbes.h"
#include "platform/engine/GameObject.h"
#include "shooting/enemies/AirEnemyMovement.h"
#include "shooting/enemies/DifficultyEnemyEnabler.h"
#include "shooting/enemies/Enemy.h"
#include "shooting/enemies/PathSegment.h"

namespace ChunkSaveSystem {

namespace {

// Stops at the first record whose object has no probe or lacks the component, and returns an empty
// string when all pass. The block number and the record's position go into the error text, so the
// number must match the block the caller stands for.
template <typename Component, typename Record>
std::string CheckCarried(int block, const std::vector<Record>& datas, TemplateProbes& probes, const char* what) {
  for (size_t i = 0; i < datas.size(); ++i) {
    Platform::GameObject* probe = probes.ForObject(datas[i].Id);
    if (!probe || !probe->GetComponent<Component>())
      return probes.BlockError(block, i, probes.Describe(datas[i].Id) + " carries no " + what);
  }
  return {};
}

// Turns an object into its id by searching the list, comparing addresses and not names. Null and
// an object outside the list both give kNoObjectId, so a reader of the record cannot tell the two
// apart.
uint16_t PositionOf(ChunkTransforms transforms, const Platform::GameObject* object) {
  if (!object) return kNoObjectId;
  for (size_t i = 0; i < transforms.size(); ++i)
    if (&transforms[i]->GetGameObject() == object) return static_cast<uint16_t>(i);
  return kNoObjectId;
}

}  // namespace

void DifficultyEnemyEnablerExtension::ReadFromTransforms(const ChunkPrefabConfig&, ChunkTransforms transforms,
                                                         std::span<const ChunkTransformData>) {
  _datas.clear();
  for (size_t i = 0; i < transforms.size(); ++i)
    if (auto* e = transforms[i]->GetGameObject().GetComponent<Game::DifficultyEnemyEnabler>())
      _datas.push_back(
          {static_cast<uint16_t>(i), e->EnableOnDefault(), e->EnableOnEasy(), e->EnableOnNormal(), e->EnableOnHard()});
}

// Uses the component without a null test: Check has already established that the templates of
// these objects carry it. Calling this without a successful Check would dereference null.
void DifficultyEnemyEnablerExtension::WriteToTransforms(ChunkTransforms transforms) {
  for (const auto& d : _datas)
    transforms[d.Id]->GetGameObject().GetComponent<Game::DifficultyEnemyEnabler>()->Set(
        d.EnableOnDefault, d.EnableOnEasy, d.EnableOnNormal, d.EnableOnHard);
}

std::string DifficultyEnemyEnablerExtension::Check(TemplateProbes& probes) const {
  return CheckCarried<Game::DifficultyEnemyEnabler>(4, _datas, probes, "DifficultyEnemyEnabler");
}

// Objects without an Enemy are skipped, so a record's position in _datas is not its object's id:
// enemies on objects 2 and 5 give records 0 and 1 with ids 2 and 5.
void EnemyExtension::ReadFromTransforms(const ChunkPrefabConfig&, ChunkTransforms transforms,
                                        std::span<const ChunkTransformData>) {
  _datas.clear();
  for (size_t i = 0; i < transforms.size(); ++i) {
    auto* e = transforms[i]->GetGameObject().GetComponent<Game::Enemy>();
    if (!e) continue;
    EnemyData d;
    d.Id = static_cast<uint16_t>(i);
    d.AttentionPercent = e->AttentionPercent();
    d.ShootPercent = e->ShootPercent();
    // States are stored as plain int32_t numbers, so renumbering these enums would change the
    // meaning of chunks already written.
    d.IdleState = static_cast<int32_t>(e->IdleState());
    d.AimShootState = static_cast<int32_t>(e->AimShootState());
    d.AfterShootState = static_cast<int32_t>(e->AfterShootState());
    d.StunTime = e->StunTime();
    d.KillByGravity = e->IsKillByGravity();
    for (const auto& p : e->Phases())
      d.Phases.push_back({p._attentionPercent, p._startShootPercent, p._endShootPercent, p._shootDelta});
    _datas.push_back(std::move(d));
  }
}

// Like the enabler, relies on Check for the component being there. The fields set here mirror
// those read in ReadFromTransforms; a new one has to be added in both, or it is lost between
// capture and build.
void EnemyExtension::WriteToTransforms(ChunkTransforms transforms) {
  for (const auto& d : _datas) {
    auto* e = transforms[d.Id]->GetGameObject().GetComponent<Game::Enemy>();
    e->SetAttentionPercent(d.AttentionPercent);
    e->SetShootPercent(d.ShootPercent);
    e->SetIdleState(static_cast<Game::EnemyIdleState>(d.IdleState));
    e->SetAimShootState(static_cast<Game::EnemyAimShootState>(d.AimShootState));
    e->SetAfterShootState(static_cast<Game::EnemyIdleState>(d.AfterShootState));
    e->SetStunTime(d.StunTime);
    e->SetKillByGravity(d.KillByGravity);
    std::vector<Game::EnemyPhase> phases;
    phases.reserve(d.Phases.size());
    for (const auto& p : d.Phases)
      phases.push_back({p.AttentionPercent, p.StartShootPercent, p.EndShootPercent, p.ShootDelta});
    e->SetPhases(std::move(phases));
  }
}

std::string EnemyExtension::Check(TemplateProbes& probes) const {
  return CheckCarried<Game::Enemy>(5, _datas, probes, "Enemy");
}

void PathSegmentExtension::ReadFromTransforms(const ChunkPrefabConfig&, ChunkTransforms transforms,
                                              std::span<const ChunkTransformData>) {
  _datas.clear();
  for (size_t i = 0; i < transforms.size(); ++i) {
    auto* s = transforms[i]->GetGameObject().GetComponent<Game::PathSegment>();
    if (!s) continue;
    PathSegmentData d;
    d.Id = static_cast<uint16_t>(i);
    d.SegmentStart = s->segmentStart;
    d.SegmentEnd = s->segmentEnd;
    d.RestoreTime = s->restoreTime;
    d.TimeCurve = AnimationCurveData::FromAnimationCurve(s->timeCurve);
    // An empty link keeps its place as kNoObjectId, so the list's length and order survive: links
    // to object 4, nobody and object 7 are stored as 4, kNoObjectId, 7.
    for (const auto& enemy : s->LinkedEnemies()) {
      Game::Enemy* e = enemy.Get();
      d.LinkedEnemies.push_back(PositionOf(transforms, e ? &e->GetGameObject() : nullptr));
    }
    _datas.push_back(std::move(d));
  }
}

// The component is added and not looked up, so the template needs no PathSegment of its own, and a
// second run on the same tree would add another.
void PathSegmentExtension::WriteToTransforms(ChunkTransforms transforms) {
  for (const auto& d : _datas) {
    auto* s = transforms[d.Id]->GetGameObject().AddComponent<Game::PathSegment>();
    s->segmentStart = d.SegmentStart;
    s->segmentEnd = d.SegmentEnd;
    s->restoreTime = d.RestoreTime;
    s->timeCurve = d.TimeCurve.ToAnimationCurve();
    std::vector<Platform::Handle<Game::Enemy>> enemies;
    enemies.reserve(d.LinkedEnemies.size());
    // An id beyond the list becomes an empty link and not an error. In a chunk of five objects, id
    // 2 is looked up while id 9 gives null; an object in range without an Enemy also ends as an
    // empty link.
    for (uint16_t id : d.LinkedEnemies)
      enemies.emplace_back(id < transforms.size() ? transforms[id]->GetGameObject().GetComponent<Game::Enemy>()
                                                  : nullptr);
    s->SetLinkedEnemies(std::move(enemies));
  }
}

void AirEnemyMovementExtension::ReadFromTransforms(const ChunkPrefabConfig&, ChunkTransforms transforms,
                                                   std::span<const ChunkTransformData>) {
  _datas.clear();
  for (size_t i = 0; i < transforms.size(); ++i) {
    auto* m = transforms[i]->GetGameObject().GetComponent<Game::AirEnemyMovement>();
    if (!m) continue;
    AirEnemyMovementData d;
    d.Id = static_cast<uint16_t>(i);
    // The end point is stored as scaled 16-bit integers, so detail finer than one step is lost on
    // capture and the range is limited. WriteToTransforms divides by the same multiplier, so the
    // two must change together.
    d.EndPointX = ToScaledInt16(m->EndPoint().x, kPositionMultiplier, "flight end point x");
    d.EndPointY = ToScaledInt16(m->EndPoint().y, kPositionMultiplier, "flight end point y");
    d.EndPointZ = ToScaledInt16(m->EndPoint().z, kPositionMultiplier, "flight end point z");
    d.MovementCurve = AnimationCurveData::FromAnimationCurve(m->MovementCurve());
    d.Loop = m->Loop();
    d.StartOnAttention = m->StartOnAttention();
    _datas.push_back(std::move(d));
  }
}

void AirEnemyMovementExtension::WriteToTransforms(ChunkTransforms transforms) {
  for (const auto& d : _datas) {
    Platform::GameObject& go = transforms[d.Id]->GetGameObject();
    auto* m = go.GetComponent<Game::AirEnemyMovement>();
    // A template may bring its own movement component. Reusing it avoids two of them on one
    // object, where a lookup could return the one that was not configured.
    if (!m) m = go.AddComponent<Game::AirEnemyMovement>();
    m->Set({d.EndPointX / kPositionMultiplier, d.EndPointY / kPositionMultiplier, d.EndPointZ / kPositionMultiplier},
           d.MovementCurve.ToAnimationCurve(), d.Loop, d.StartOnAttention);
  }
}

}  // namespace ChunkSaveSystem
