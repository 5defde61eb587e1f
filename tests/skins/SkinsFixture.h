#pragma once
// A level scene as the skins see it: the real catalogues and templates from
// the assets, level services (timer, pool) running, an audio manager, and
// helpers to dress a character the way its owner does.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "../core/settings/SettingsFixture.h"
#include "core/audio/AudioManager.h"
#include "core/pool/PoolConfig.h"
#include "core/pool/PoolItemParticleSystem.h"
#include "core/pool/PoolManager.h"
#include "core/scene/SceneLinksAdapter.h"
#include "core/scene/Data.h"
#include "core/services/LevelServices.h"
#include "core/settings/GlobalSettings.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "skins/SkinContainer.h"
#include "skins/roles/BaseSkinAnimator.h"
#include "skins/roles/BaseSkinBody.h"
#include "skins/roles/BaseSkinEffects.h"
#include "skins/roles/BaseSkinMeshRenderer.h"
#include "skins/roles/BaseSkinRagdoll.h"
#include "skins/roles/BaseSkinWeapon.h"
#include "skins/catalogs/SkinCatalogs.h"
#include "skins/content/SkinTemplates.h"
#include "support/CoverScene.h"

namespace SkinsTest {

class SkinsFixture : public SettingsTest::SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    Game::Skins::SkinTemplates::EnsureRegistered();
    Game::Skins::SkinCatalogs::ForgetAll();
    auto& res = engine->GetResources();
    Game::GlobalSettings::SetCharactersConfig(
        res.Load<Game::Configs::CharacterCustomizationConfig>("Configs/CharacterCustomizationConfig"));
    Game::GlobalSettings::SetWeaponConfig(
        res.Load<Game::Configs::WeaponCustomizationConfig>("Configs/WeaponCustomizationConfig"));
    Game::GlobalSettings::Worlds.SetWorldConfig(res.Load<Game::Configs::WorldsConfig>("Configs/WorldsConfig"));
    Game::PoolManager::SetPoolConfig(res.Load<Game::PoolConfig>("Configs/PoolConfig"));
    Game::AudioManager::Create();
    Make("SceneLinks")->AddComponent<Game::DataStorage::SceneLinksAdapter>()->_isGameplayScene = true;
    StartLevel(Game::GameMode::AroundTower);
  }
  void TearDown() override {
    EndLevel();
    Game::Skins::SkinCatalogs::ForgetAll();
    SettingsFixture::TearDown();
  }
  void StartLevel(Game::GameMode mode) {
    Game::DataStorage::Data::LevelState().Mode = mode;
    // The level's mode follows its level type: a debug cover level makes it a
    // cover scene, once a cover scene exists to play it in.
    const bool cover = mode == Game::GameMode::Cover;
    if (cover && !_coverScene) _coverScene.emplace();
    if (!cover) _coverScene.reset();
    Game::DataStorage::Data::Preferences().SetDebugCoverLevelIndex(cover ? 0 : -1);
    Game::DataStorage::Data::Init();
    Game::LevelServices::Init(true);
    _level = true;
  }
  void EndLevel() {
    if (!_level) return;
    Game::LevelServices::DeInit();
    Game::DataStorage::Data::DeInit();
    _coverScene.reset();
    _level = false;
  }
  void RestartLevel(Game::GameMode mode) {
    EndLevel();
    StartLevel(mode);
  }
  // Frames with the level services ticked, as the scene driver does.
  void Tick(int n, float dt = TestSupport::kFrame) {
    for (int i = 0; i < n; ++i) {
      engine->Step(dt);
      Game::LevelServices::Update();
    }
  }
  // Creates a template and initialises its container, as an owner does.
  Game::Skins::SkinContainer* Dress(const Platform::Template& tpl, Platform::GameObject* parent = nullptr) {
    Platform::GameObject* go = engine->Instantiate(tpl, parent ? &parent->GetTransform() : nullptr);
    if (!go) return nullptr;
    auto* container = go->GetComponent<Game::Skins::SkinContainer>();
    if (container) container->Init();
    return container;
  }
  // Pooled effects out now, by kind name.
  std::vector<std::string> ActiveEffects() const {
    std::vector<Game::PoolItemParticleSystem*> items;
    engine->FindObjectsOfType(items, false);
    std::vector<std::string> out;
    for (auto* item : items) {
      const std::string& n = item->GetGameObject()->Name();
      out.push_back(n.ends_with("(Clone)") ? n.substr(0, n.size() - 7) : n);
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  // Sound effects playing now, by effect name (clips are "<effect>_<n>").
  std::vector<std::string> PlayingSounds() const {
    std::vector<Platform::AudioSource*> sources;
    engine->FindObjectsOfType(sources, true);
    std::vector<std::string> out;
    for (auto* s : sources)
      if (s->IsPlaying() && s->clip && !s->loop) {
        std::string n = s->clip->Name();
        out.push_back(n.substr(n.rfind('/') + 1, n.rfind('_') - n.rfind('/') - 1));
      }
    std::sort(out.begin(), out.end());
    return out;
  }

 private:
  bool _level = false;
  std::optional<TestSupport::CoverSceneStandIn> _coverScene;
};

}  // namespace SkinsTest
