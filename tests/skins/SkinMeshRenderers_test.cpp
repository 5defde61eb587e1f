/*
 * Checks what the skin renderers do on death, on stun and when a part is swapped. Most results are
 * read from the per-renderer property blocks or from the active state of objects, after stepping a
 * known number of frames. Timed effects hang on the level's timer, so tests also check that
 * nothing of theirs stays registered once they end or their skin is destroyed. The time scale and
 * the blood switch are global, and tests that change them set them back.
 */
#include <gtest/gtest.h>

#include "SkinsFixture.h"
#include "core/time/Timer.h"
#include "platform/engine/Time.h"
#include "skins/renderers/ConfigurableSkinMeshRenderer.h"
#include "skins/sources/SkinSourceBases.h"
#include "skins/renderers/EnemyPartsSkinMeshRenderer.h"
#include "skins/renderers/HeroicSkinMeshRenderer.h"
#include "skins/KillableSkinGenerator.h"
#include "skins/links/CharacterSkinLink.h"
#include "skins/renderers/PlayerSkinMeshRenderer.h"

using namespace Game;
using namespace Game::Skins;

namespace {

class RenderersTest : public SkinsTest::SkinsFixture {
 protected:
  // Empty when the property was never written, which separates a skin that did not flash from one
  // whose flash has faded to 0.
  static std::optional<float> Power(const Platform::SkinnedMeshRenderer* r) { return r->properties.GetFloat("_PlaneColorPower"); }
};

TEST_F(RenderersTest, ACustomDeathDissolvesInRealTimeThroughSlowMotionThenStops) {
  SkinContainer* skin = Dress({"Skins/Enemies/Terrorist"});
  ASSERT_TRUE(skin);
  skin->GetTransform().SetPosition({2, 0, 0});
  auto* renderer = static_cast<EnemyPartsSkinMeshRenderer*>(skin->MeshRenderer());
  auto death = std::make_shared<Platform::Material>();
  death->name = "dissolve";
  PlayerBulletEffect effect;
  effect.IsCustomDeath = true;
  effect.DeathTime = 0.5f;
  effect.DeathMaterial = death;
  effect.TargetColor = {0, 1, 0, 1};
  // At a tenth of normal speed, 15 frames are 0.25 s of real time but 0.025 s of game time. With a
  // death time of 0.5 s, progress near 0.5 is therefore possible only in real time; game time
  // would give 0.05.
  Platform::Time::SetTimeScale(0.1f);
  Timer* timer = LevelServices::Timer();
  // Taken before the effect starts, so the later comparison shows that its own listener was
  // removed, whatever else is listening.
  size_t listeners = timer->UpdateListenerCount();
  renderer->DeathEffect(&effect, Platform::Vector3(2, 1.5f, 0));
  // Each part gets the material and the values itself. The hit at x = 2 becomes 0 because the skin
  // stands at x = 2, and y goes from 1.5 to 0.55, which fits hips 0.95 above the skin's origin.
  for (auto* part : renderer->PartRenderers()) {
    ASSERT_TRUE(part);
    EXPECT_EQ(part->material, death);
    EXPECT_EQ(part->properties.GetVector("_Point"), Platform::Vector4(0, 0.55f, 0, 0)) << "in skeleton space (hips)";
    EXPECT_EQ(part->properties.GetColor("_FinalColor"), effect.TargetColor);
  }
  Tick(15);
  EXPECT_NEAR(renderer->DeathProgress(), 0.5f, 0.05f) << "half way after 0.25 s of real time";
  // 31 frames in all are just over 0.5 s, enough to complete the dissolve.
  Tick(16);
  EXPECT_GE(renderer->DeathProgress(), 1.0f);
  EXPECT_GE(*renderer->PartRenderers()[0]->properties.GetFloat("_Fill"), 1.0f);
  EXPECT_EQ(timer->UpdateListenerCount(), listeners) << "the dissolve's listener is gone";
  float last = renderer->DeathProgress();
  Tick(5);
  EXPECT_EQ(renderer->DeathProgress(), last);
  // The scale is global and would slow down later tests.
  Platform::Time::SetTimeScale(1);
}

TEST_F(RenderersTest, ADeathWithoutCustomDeathFlashesConfigurableSkinsOnly) {
  SkinContainer* hostage = Dress(KillableSkinGenerator::GetSkin(HealthType::Hostage));
  SkinContainer* enemy = Dress({"Skins/Enemies/Terrorist"});
  ASSERT_TRUE(hostage && enemy);
  auto* configurable = static_cast<ConfigurableSkinMeshRenderer*>(hostage->MeshRenderer());
  ASSERT_TRUE(configurable->BodyObject());
  auto* body = configurable->BodyObject()->GetComponent<Platform::SkinnedMeshRenderer>();
  // Kept to show that the flash works through properties alone and leaves the material in place.
  auto material = body->material;
  PlayerBulletEffect plain = PlayerBulletEffect::GetDefault();
  configurable->DeathEffect(&plain, {0, 1, 0});
  enemy->MeshRenderer()->DeathEffect(&plain, {0, 1, 0});
  // 0.25 s in, 1 s stay, 1 s out.
  Tick(9);
  // Nine frames are 0.15 s, inside the 0.25 s of fading in.
  ASSERT_TRUE(Power(body));
  EXPECT_GT(*Power(body), 0.3f) << "fading in";
  EXPECT_LT(*Power(body), 1.0f);
  // The checks fall at 39 and 69 frames, or 0.65 s and 1.15 s, both within the stay that lasts
  // from 0.25 s to 1.25 s.
  for (int frames : {30, 30}) {
    Tick(frames);
    EXPECT_FLOAT_EQ(*Power(body), 1.0f) << "staying";
  }
  // 99 frames are 1.65 s, 0.4 s into the fade out.
  Tick(30);
  EXPECT_GT(*Power(body), 0.0f) << "fading out";
  EXPECT_LT(*Power(body), 1.0f);
  // 159 frames are 2.65 s, past the end at 2.25 s. The property stays written with the value 0 and
  // is not removed.
  Tick(60);
  EXPECT_FLOAT_EQ(*Power(body), 0.0f);
  EXPECT_EQ(body->material, material) << "no material swapped";
  for (auto* part : static_cast<EnemyPartsSkinMeshRenderer*>(enemy->MeshRenderer())->PartRenderers())
    EXPECT_FALSE(Power(part)) << "parts enemies show no flash";
}

TEST_F(RenderersTest, StunOffRestoresTheTemplateRimEvenWhenThePartBroughtItsOwnStunRim) {
  Platform::GameObject* enemy = Make("Enemy");
  SkinContainer* boss = Dress({"Skins/Heroic/Boss"}, enemy);
  ASSERT_TRUE(boss);
  auto* heroic = static_cast<HeroicSkinMeshRenderer*>(boss->MeshRenderer());
  ASSERT_TRUE(heroic->SkinInfo());
  EXPECT_EQ(heroic->SkinInfo()->Name, "heavy");
  EXPECT_FLOAT_EQ(enemy->GetTransform().LocalScale().x, 1.3f) << "the enemy's own object takes the boss scale";
  auto* model = heroic->SkinObject()->GetComponent<Platform::SkinnedMeshRenderer>();
  heroic->StunEnableEffect();
  EXPECT_FLOAT_EQ(*model->properties.GetFloat("_RimSize"), 0.3f) << "the part's own stun rim";
  // The stun values came from the part, so the way back must use the renderer's normal rim;
  // without that write the block would keep the size 0.3.
  heroic->StunDisableEffect();
  EXPECT_FLOAT_EQ(*model->properties.GetFloat("_RimSize"), heroic->NormalRim().Size);
  EXPECT_EQ(*model->properties.GetColor("_RimColor"), heroic->NormalRim().Color);
}

TEST_F(RenderersTest, AStunnedSkinReturnsToItsMaterialsRim) {
  const float size = 0.2f;
  const Platform::Color color{1, 0.2f, 0.1f, 1};
  // Works on a copy, because the material is held by shared pointer and changing it in place would
  // reach its other users.
  auto withRim = [&](const Platform::Material& m) {
    auto copy = std::make_shared<Platform::Material>(m);
    copy->floats["_RimSize"] = size;
    copy->colors["_RimColor"] = color;
    return copy;
  };
  // A failed ASSERT here leaves only the lambda, not the test, so the trace names the renderer
  // that was being checked.
  auto expectRim = [&](const Platform::PropertyBlock& block, const char* who) {
    SCOPED_TRACE(who);
    ASSERT_TRUE(block.GetFloat("_RimSize") && block.GetColor("_RimColor"));
    EXPECT_FLOAT_EQ(*block.GetFloat("_RimSize"), size);
    EXPECT_EQ(*block.GetColor("_RimColor"), color);
  };
  {
    // A parts enemy: the template model's material holds the rim.
    Platform::GameObject* go = engine->Instantiate(Platform::Template{"Skins/Enemies/Terrorist"});
    auto* container = go->GetComponent<SkinContainer>();
    auto* renderer = static_cast<EnemyPartsSkinMeshRenderer*>(container->MeshRenderer());
    Platform::SkinnedMeshRenderer* model = renderer->TemplateRenderer();
    ASSERT_TRUE(model && model->material);
    // Put in place before Init(), so that the renderer starts with this rim as its normal one.
    model->material = withRim(*model->material);
    ASSERT_TRUE(container->Init());
    renderer->StunEnableEffect();
    // Confirms that the stun really changed the rim; otherwise the restore below would prove
    // nothing.
    EXPECT_FLOAT_EQ(*model->properties.GetFloat("_RimSize"), renderer->StunRim().Size);
    renderer->StunDisableEffect();
    expectRim(model->properties, "template model");
    // The parts' own materials were not touched, so they must take the rim from the template
    // model.
    for (auto* part : renderer->PartRenderers()) expectRim(part->properties, "part");
  }
  {
    // The instanced cockroach: the shared material of its mesh renderer.
    Platform::GameObject* go = engine->Instantiate(Platform::Template{"Skins/Enemies/Cockroach"});
    auto* container = go->GetComponent<SkinContainer>();
    auto* shell = go->GetComponentInChildren<Platform::MeshRenderer>(true);
    ASSERT_TRUE(shell && shell->material);
    shell->material = withRim(*shell->material);
    ASSERT_TRUE(container->Init());
    container->MeshRenderer()->StunEnableEffect();
    container->MeshRenderer()->StunDisableEffect();
    expectRim(shell->properties, "cockroach");
  }
}

TEST_F(RenderersTest, SetSkinSwapsOnlyThatSlot) {
  SkinContainer* player = Dress({"Skins/Player/Player"});
  ASSERT_TRUE(player);
  auto* renderer = static_cast<PlayerSkinMeshRenderer*>(player->MeshRenderer());
  Platform::GameObject* head = renderer->HeadObject();
  Platform::GameObject* legs = renderer->LegsObject();
  ASSERT_TRUE(head && legs);
  auto soldierLegs = GlobalSettings::GetCharacterSkinInfo(6);
  ASSERT_TRUE(soldierLegs);
  // Only the legs entry is given, so the head has to remain the very same object, while the legs
  // become a new one.
  renderer->SetSkin(*soldierLegs);
  EXPECT_EQ(renderer->HeadObject(), head);
  EXPECT_NE(renderer->LegsObject(), legs);
  EXPECT_TRUE(legs->IsDestroying()) << "the old legs go";
  auto* link = renderer->LegsObject()->GetComponent<CharacterSkinLink>();
  EXPECT_EQ(link->Renderer()->material->name, "Soldier");
  // Setting an entry that is already worn still builds a fresh copy, so pointers to a part do not
  // survive SetSkin().
  Platform::GameObject* second = renderer->LegsObject();
  renderer->SetSkin(*soldierLegs);
  EXPECT_TRUE(second->IsDestroying()) << "twice: the first copy goes too";
}

TEST_F(RenderersTest, BeanFallsApartOnlyWithBloodAndBlockyHidesAfterItsDelayWhileItLives) {
  // Bean and Blocky skins are built from the hostage's configurable entry here.
  auto dress = [&](auto* tag) {
    using R = std::remove_pointer_t<decltype(tag)>;
    SkinContainer* skin = Dress(KillableSkinGenerator::GetSkin(HealthType::Hostage));
    auto* old = skin->MeshRenderer();
    auto* r = skin->GetGameObject().AddComponent<R>();
    // Takes over the skeleton root of the hostage's renderer, and its source below. Init() is left
    // to the caller, because the half prefabs or the delay must be set before it.
    r->SetSkeleton(&old->SkinRoot()->GetGameObject(), &skin->GetGameObject());
    r->SetSource(skin->GetGameObject().GetComponent<ConfigurableSkinSourceBase>());
    return r;
  };
  Platform::Registry::Instance().RegisterTemplate("Tests/Men Half", [] {
    auto* go = Platform::Engine::Current().CreateGameObject("Men Half");
    auto* r = go->AddComponent<Platform::SkinnedMeshRenderer>();
    r->pieces.resize(1);
    go->AddComponent<CharacterSkinLink>()->Setup(r, {"Hips", "Hips"});
    return go;
  });
  PlayerBulletEffect plain = PlayerBulletEffect::GetDefault();
  for (bool blood : {true, false}) {
    GlobalSettings::Switches.BloodEnabled = blood;
    auto* bean = dress(static_cast<BeanSkinMeshRenderer*>(nullptr));
    // Two candidates, with the fitting one second, so simply taking the first would be wrong; the
    // choice goes by name.
    bean->SetHalfPrefabs({{"Tests/Elsewhere Half"}, {"Tests/Men Half"}});
    bean->Init();
    bean->DeathEffect(&plain, {0, 1, 0});
    // One of the two is visible at a time: blood swaps the whole body for the half, and without
    // blood the half exists but stays inactive.
    EXPECT_EQ(bean->BodyObject()->ActiveSelf(), !blood) << (blood ? "blood: split" : "no blood: stays whole");
    ASSERT_TRUE(bean->HalfObject()) << "the half named after the entry's model";
    EXPECT_EQ(bean->HalfObject()->ActiveSelf(), blood);
  }
  GlobalSettings::Switches.BloodEnabled = true;
  auto* blocky = dress(static_cast<BlockySkinMeshRenderer*>(nullptr));
  // 0.5 s is 30 frames, so the body is still visible after 20 (0.33 s) and hidden after 40 (0.67
  // s).
  blocky->SetDeathDelay(0.5f);
  blocky->Init();
  blocky->DeathEffect(&plain, {0, 1, 0});
  Tick(20);
  EXPECT_TRUE(blocky->BodyObject()->ActiveSelf());
  Tick(20);
  EXPECT_FALSE(blocky->BodyObject()->ActiveSelf()) << "hidden after 0.5 s of game time";

  auto* gone = dress(static_cast<BlockySkinMeshRenderer*>(nullptr));
  gone->SetDeathDelay(0.2f);
  gone->Init();
  gone->DeathEffect(&plain, {0, 1, 0});
  // Destroyed before the 0.2 s have passed; the 30 frames that follow are 0.5 s, well beyond the
  // moment when the hide would have run.
  Platform::Destroy(&gone->GetGameObject());
  Tick(30);  // the pending hide of a destroyed skin is dropped, not run on freed memory
  EXPECT_EQ(LevelServices::Timer()->PendingDelayCount(), 0u);
}

}  // namespace
