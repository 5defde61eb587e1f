/*
 * Builds a dummy's skin under its own transform and switches that skin between posed animation and
 * ragdoll. Init stores the skin container that EnableAnimation and Explode work on, so it has to
 * come first; without a container they leave the scene unchanged.
 */
#include "meta/events/city/TerroristDummy.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "skins/KillableSkinGenerator.h"
#include "skins/roles/BaseSkinAnimator.h"
#include "skins/roles/BaseSkinEffects.h"
#include "skins/roles/BaseSkinRagdoll.h"
#include "skins/roles/BaseSkinWeapon.h"

namespace Game::Meta {

namespace {
constexpr int kIdleStateCount = 12;  // Stay (1) to Shotgun (12)
}

// Twelve poses have eleven gaps between them, so pose 4 gives 3 / 11, about 0.27.
float TerroristDummy::IdleBlend(EnemyIdleState idleState) noexcept {
  return static_cast<float>(static_cast<int>(idleState) - 1) / static_cast<float>(kIdleStateCount - 1);
}

void TerroristDummy::Init(const std::string& skinName, EnemyIdleState idleState) {
  Platform::Engine& engine = Platform::Engine::Current();
  // The placeholder goes before the skin is looked up, so a failed lookup leaves neither model nor
  // container.
  if (Platform::GameObject* model = _editorModel.GetAlive()) engine.Destroy(model);
  const Platform::Template tpl = Skins::KillableSkinGenerator::GetSkinPrefabByNameForDummy(skinName);
  Platform::GameObject* skin = tpl.Valid() ? engine.Instantiate(tpl, &GetTransform()) : nullptr;
  Skins::SkinContainer* container = skin ? skin->GetComponent<Skins::SkinContainer>() : nullptr;
  if (!container) {
    Platform::Log::Error("TerroristDummy: no skin for \"{}\"", skinName);
    return;
  }
  _skinContainer = container;
  container->Init();
  container->Show();
  if (Skins::BaseSkinWeapon* weapon = container->Weapon()) weapon->Spawn(nullptr);
  if (Skins::BaseSkinAnimator* animator = container->SkinAnimator())
    if (Platform::Animator* a = animator->Animator()) a->SetFloat(kIdleBlend, IdleBlend(idleState));
}

void TerroristDummy::EnableAnimation(bool isEnable) {
  // Recorded before the container check, so IsAnimated tells the last request even without a skin.
  _animated = isEnable;
  Skins::SkinContainer* container = _skinContainer.GetAlive();
  if (!container) return;
  if (Skins::BaseSkinAnimator* animator = container->SkinAnimator()) animator->Enable(isEnable);
  if (Skins::BaseSkinRagdoll* ragdoll = container->Ragdoll()) ragdoll->Enable(!isEnable);
}

void TerroristDummy::Explode(float impulse, const Platform::Vector3& bombPosition) {
  Skins::SkinContainer* container = _skinContainer.GetAlive();
  if (!container || !container->Effects()) return;
  // The offset is not normalized: a dummy 2 units from the bomb with impulse 40 gets a vector of
  // length 80, and one twice as far gets double.
  container->Effects()->DummyExplode((GetTransform().Position() - bombPosition) * impulse);
}

}  // namespace Game::Meta
