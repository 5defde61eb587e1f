/*
 * Checks the real catalogues, animator controllers and templates against what the skin code asks
 * of them, then dresses characters in a headless scene and inspects what was built. The tests lean
 * on the fixture's Dress, which instantiates a template and initialises its container, and on
 * KillableSkinGenerator::GetSkin, which turns a health type into the template to dress. A custom
 * skin is chosen through the preferences, so its name has to be written before GetSkin is called.
 * Two tests keep an ErrorLog on the default logger throughout and tick two frames before they
 * require it to be empty.
 */
#include <gtest/gtest.h>

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <cmath>
#include <sstream>

#include "SkinsFixture.h"
#include "platform/animation/AnimatorController.h"
#include "platform/render/Palette.h"
#include "skins/KillableSkinGenerator.h"
#include "skins/catalogs/HeroicSkinConfig.h"
#include "skins/links/CharacterSkinLink.h"
#include "skins/bodies/SkinBodies.h"
#include "skins/effects/SkinEffects.h"
#include "skins/renderers/ConfigurableSkinMeshRenderer.h"
#include "skins/renderers/DissolvableSkinMeshRenderer.h"
#include "skins/renderers/EnemyColoredSkinMeshRenderer.h"
#include "skins/renderers/SimpleSkinMeshRenderers.h"
#include "skins/sources/SkinSources.h"

using namespace Game;
using namespace Game::Skins;

namespace {

// Error lines logged while it lives.
class ErrorLog {
 public:
  ErrorLog() : _sink(std::make_shared<spdlog::sinks::ostream_sink_mt>(_out)) {
    // Puts the level name before the message, as in "error|text". Errors() matches that prefix, so
    // the two must change together or it would find nothing.
    _sink->set_pattern("%l|%v");
    spdlog::default_logger()->sinks().push_back(_sink);
  }
  // The default logger outlives this object, so the sink has to leave its list before the stream
  // it writes to is destroyed. Shared pointers compare by address, so other sinks stay.
  ~ErrorLog() {
    auto& sinks = spdlog::default_logger()->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), _sink), sinks.end());
  }
  // Reads a copy of the text, so it can be called repeatedly while logging goes on. A message with
  // line breaks yields its first line alone, since the rest lacks the prefix, and "critical|"
  // lines are not counted.
  [[nodiscard]] std::string Errors() const {
    std::istringstream in(_out.str());
    std::string line, out;
    while (std::getline(in, line))
      if (line.starts_with("error|")) out += line + "\n";
    return out;
  }

 private:
  // Declared before the sink, which holds a reference to it: members are built in this order and
  // destroyed in reverse.
  std::ostringstream _out;
  std::shared_ptr<spdlog::sinks::ostream_sink_mt> _sink;
};

class ContentTest : public SkinsTest::SkinsFixture {
 protected:
  // Loads the link instead of just looking at its path, so a path that leads to no template fails
  // too. The second argument names the entry in the failure message.
  static void ExpectTemplate(const ChunkSaveSystem::GameObjectLink& link, const std::string& where) {
    EXPECT_TRUE(link.Load().Valid()) << where << ": " << link.ResourcePath();
  }
  // Straight-line distance in RGB with alpha left out: pure red to pure green is the square root
  // of 2, about 1.41.
  static float Distance(Platform::Color a, Platform::Color b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
  }
};

// Uses EXPECT for each link so one run lists every broken entry, and ASSERT where a null result
// would be dereferenced next.
TEST_F(ContentTest, EveryCatalogueTemplateExists) {
  for (auto catalogue : {SkinCatalogs::EnemySkinConfig(), SkinCatalogs::HostageSkinConfig(),
                         SkinCatalogs::ArmoredSkinConfig(), SkinCatalogs::HeroicSkinConfig()}) {
    ASSERT_TRUE(catalogue);
    for (const auto& e : catalogue->Skins()) {
      ExpectTemplate(e.DefaultPrefabLink, e.Name);
      ExpectTemplate(e.CoverPrefabLink, e.Name);
    }
  }
  // The loop above passes for whatever entries exist, so names that must be present are looked up
  // separately.
  for (const char* name : {"default", "cuba", "winter", "Player", "cockroach"})
    EXPECT_TRUE(SkinCatalogs::EnemySkinConfig()->TryGetSkinByName(name)) << name;
  for (const char* name : {"Men", "default", "Player"}) EXPECT_TRUE(SkinCatalogs::HostageSkinConfig()->TryGetSkinByName(name));
  auto bosses = engine->GetResources().Load<HeroicSkinConfig>(HeroicSkinConfig::kPath);
  ASSERT_TRUE(bosses);
  for (const char* name : {"heavy", "boss_cottage", "boss_cuba", "boss_winter"}) {
    const auto* boss = bosses->TryGetSkinInfo(name);
    ASSERT_TRUE(boss) << name;
    ExpectTemplate(boss->SkinPrefabLink, name);
    ExpectTemplate(boss->WeaponPrefabLink, name);
    EXPECT_FLOAT_EQ(boss->ScaleClassic, 1.3f);
  }
  auto configurable = SkinCatalogs::SkinPrefabConfig();
  ASSERT_TRUE(configurable);
  ASSERT_TRUE(configurable->GetSimpleSkinById("Hostaqge_Girl"));
  ASSERT_TRUE(configurable->GetBossSkinById("Zombie Armored"));
  // Goes through the addresses of the two lists because an initializer list of the lists
  // themselves would copy them.
  for (const auto* list : {&configurable->SimpleSkins(), &configurable->BossSkins()})
    for (const auto& s : *list) ExpectTemplate(s.Prefab, s.Id);
  for (const auto& part : GlobalSettings::GetCharacterInfos()) {
    ExpectTemplate(part->PrefabLink, part->Name);
    EXPECT_TRUE(part->Material()) << part->Name;
    EXPECT_TRUE(part->UIMaskedMaterial()) << part->Name;
  }
  ExpectTemplate(GlobalSettings::GetCharactersConfig()->UIPrefab(), "outfit preview");
  for (const auto& heli : GlobalSettings::GetHelicopterInfos()) ExpectTemplate(heli->HelicopterPrefabLink, heli->Name);
}

// The check runs one way: each parameter listed for a controller must be declared by it, while
// extra declared parameters pass. Names are compared exactly, including case.
TEST_F(ContentTest, ControllersDeclareEveryParameterTheCodeSets) {
  for (const auto& use : SkinTemplates::Controllers()) {
    auto controller = engine->GetResources().Load<Platform::AnimatorController>(std::string(use.Path));
    ASSERT_TRUE(controller) << use.Path;
    for (std::string_view p : use.Parameters) {
      bool found = false;
      for (const auto& def : controller->parameters) found = found || def.name == p;
      EXPECT_TRUE(found) << use.Path << " lacks " << p;
    }
  }
}

TEST_F(ContentTest, AHeadlessSceneDressesTheCastWithoutErrorsAndEveryBoneBinds) {
  ErrorLog log;
  // Simple has to stay first, because the death check at the end takes skins[0] for the simple
  // enemy and casts its renderer accordingly.
  const HealthType cast[] = {HealthType::Simple, HealthType::Armored, HealthType::Heroic, HealthType::Hostage,
                             HealthType::HostageGirl};
  std::vector<SkinContainer*> skins;
  for (HealthType type : cast) skins.push_back(Dress(KillableSkinGenerator::GetSkin(type)));
  skins.push_back(Dress({"Skins/Player/Player"}));
  // Set after the cast is dressed, so the five skins above are picked without this choice and just
  // the last enemy is dressed with it.
  DataStorage::Data::Preferences().SetEnemyCustomSkin("AgentPlayer");
  skins.push_back(Dress(KillableSkinGenerator::GetSkin(HealthType::Simple)));
  for (SkinContainer* skin : skins) {
    ASSERT_TRUE(skin);
    EXPECT_TRUE(skin->IsInitialised()) << skin->Name();
    skin->Show();
    std::vector<CharacterSkinLink*> links;
    skin->GetGameObject().GetComponentsInChildren(links, true);
    EXPECT_FALSE(links.empty()) << skin->Name() << " built no part";
    for (CharacterSkinLink* link : links) {
      Platform::SkinnedMeshRenderer* r = link->Renderer();
      // A missing root bone ends the test, while missing bones are reported one by one with their
      // index, which helps to find the mismatch in the part.
      ASSERT_TRUE(r->RootBone()) << link->Name();
      for (size_t i = 0; i < r->BoneCount(); ++i) EXPECT_TRUE(r->Bone(i)) << link->Name() << " bone " << i;
    }
  }
  Tick(2);
  // Read before the death below, so this covers dressing, showing and two frames, not the
  // dissolve.
  EXPECT_EQ(log.Errors(), "");

  // A custom death dissolves the simple enemy.
  PlayerBulletEffect effect;
  effect.IsCustomDeath = true;
  effect.DeathTime = 0.2f;
  skins[0]->MeshRenderer()->DeathEffect(&effect, skins[0]->GetTransform().Position());
  // Twenty frames of 1/60 s make about 0.33 s, comfortably past the 0.2 s death time, so the
  // progress must have reached its end.
  Tick(20);
  EXPECT_GE(static_cast<DissolvableSkinMeshRenderer*>(skins[0]->MeshRenderer())->DeathProgress(), 1.0f);
}

// The catalogue's creature and novelty entries dress their characters with
// the roles that make them what they are, as the skin generator picks them.
TEST_F(ContentTest, CreatureAndNoveltySkinsDressWithTheirOwnRoles) {
  ErrorLog log;
  auto& prefs = DataStorage::Data::Preferences();
  // Decides which preference receives the name and which health type is requested. The names alone
  // are not enough: "colored", "full" and "zombie" each appear both as an enemy and as a cover
  // boss, with different roles expected.
  enum class Kind { Enemy, Hostage, CoverBoss };
  const struct {
    const char* name;
    Kind kind;
    // A plain function pointer, so the lambdas below may not capture anything.
    bool (*roles)(const SkinContainer&);
    bool parts = true;  // dressed in linked parts rather than the template's own model
  } cases[] = {
      {"alien", Kind::Enemy,
       [](const SkinContainer& s) {
         // A dynamic_cast gives null for a role of another type as well as for an absent one, so a
         // wrong skin makes the check false instead of crashing it.
         return dynamic_cast<AlienSkinEffects*>(s.Effects()) && dynamic_cast<AlienSkinBody*>(s.Body());
       }},
      {"robot", Kind::Enemy,
       [](const SkinContainer& s) {
         return dynamic_cast<RobotSkinEffects*>(s.Effects()) && dynamic_cast<RobotSkinBody*>(s.Body());
       }},
      {"zombie", Kind::Enemy,
       [](const SkinContainer& s) { return dynamic_cast<ZombieSkinEffects*>(s.Effects()) != nullptr; }},
      {"PlayerMix", Kind::Enemy,
       [](const SkinContainer& s) { return s.GetComponent<EnemyPartsSourceRandomPartPlayer>() != nullptr; }},
      {"PlayerSet", Kind::Enemy,
       [](const SkinContainer& s) { return s.GetComponent<EnemyPartsSourceRandomSetPlayer>() != nullptr; }},
      {"colored", Kind::Enemy,
       [](const SkinContainer& s) {
         auto* r = dynamic_cast<EnemyColoredSkinMeshRenderer*>(s.MeshRenderer());
         return r && r->Color() == "red" && r->Body();
       }},
      // The night city event's enemies.
      {"night", Kind::Enemy,
       [](const SkinContainer& s) {
         auto* r = dynamic_cast<EnemyColoredSkinMeshRenderer*>(s.MeshRenderer());
         return r && r->Color() == "night" && r->Body();
       }},
      {"simple", Kind::Enemy,
       [](const SkinContainer& s) { return dynamic_cast<EnemySimpleSkinMeshRenderer*>(s.MeshRenderer()) != nullptr; },
       false},
      {"world", Kind::Enemy,
       [](const SkinContainer& s) { return dynamic_cast<WorldSkinMeshRenderer*>(s.MeshRenderer()) != nullptr; }, false},
      {"full", Kind::Enemy,
       [](const SkinContainer& s) {
         auto* source = s.GetComponent<ConfigurableSkinSourceNamedFull>();
         // The order of the conditions matters: the source and then its data are tested for null
         // before the id is read.
         return source && source->GetData() && source->GetData()->Id == "Terrorist Full";
       }},
      {"colored", Kind::CoverBoss,
       [](const SkinContainer& s) {
         auto* r = dynamic_cast<HeroicColoredSkinMeshRenderer*>(s.MeshRenderer());
         return r && r->Color() == "red" && r->Body();
       }},
      {"full", Kind::CoverBoss,
       [](const SkinContainer& s) {
         auto* source = s.GetComponent<ConfigurableSkinSourceHeroicNamedFull>();
         return source && source->GetData() && source->GetData()->Id == "heavy";
       }},
      {"zombie", Kind::CoverBoss,
       [](const SkinContainer& s) {
         auto* source = s.GetComponent<ConfigurableSkinSourceCoverBoss>();
         return source && source->GetData() && source->GetData()->Id == "Zombie Armored" &&
                dynamic_cast<ConfigurableSkinEffects*>(s.Effects());
       }},
      {"Bean", Kind::Hostage,
       [](const SkinContainer& s) {
         auto* r = dynamic_cast<BeanSkinMeshRenderer*>(s.MeshRenderer());
         return dynamic_cast<BeanSkinEffects*>(s.Effects()) && r && r->HalfObject();
       }},
      {"Blocky", Kind::Hostage,
       [](const SkinContainer& s) {
         return dynamic_cast<BlockySkinEffects*>(s.Effects()) && dynamic_cast<BlockySkinMeshRenderer*>(s.MeshRenderer());
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Stays Simple for enemies; the other two kinds replace it together with writing their own
    // preference. A preference written by an earlier case remains set, but each case overwrites
    // the one for its own kind before asking for the skin.
    HealthType type = HealthType::Simple;
    if (c.kind == Kind::Hostage) {
      prefs.SetHostageCustomSkin(c.name);
      type = HealthType::Hostage;
    } else if (c.kind == Kind::CoverBoss) {
      prefs.SetHeroicCustomSkin(c.name);
      type = HealthType::CoverModeArmored;
    } else {
      prefs.SetEnemyCustomSkin(c.name);
    }
    SkinContainer* skin = Dress(KillableSkinGenerator::GetSkin(type));
    ASSERT_TRUE(skin);
    EXPECT_TRUE(skin->IsInitialised());
    skin->Show();
    std::vector<CharacterSkinLink*> links;
    skin->GetGameObject().GetComponentsInChildren(links, true);
    // Compares two booleans, so it works both ways: "alien" must have at least one linked part,
    // while "simple" and "world", with parts set to false, must have none.
    EXPECT_EQ(links.empty(), !c.parts) << "parts built: " << links.size();
    EXPECT_TRUE(c.roles(*skin));
  }
  // Nothing removes the characters between cases, so these frames run with all of them in the
  // scene at once.
  Tick(2);
  EXPECT_EQ(log.Errors(), "");
}

TEST_F(ContentTest, EnemyHostageAndPlayerColoursDifferClearly) {
  SkinContainer* enemy = Dress(KillableSkinGenerator::GetSkin(HealthType::Simple));
  SkinContainer* hostage = Dress(KillableSkinGenerator::GetSkin(HealthType::Hostage));
  SkinContainer* player = Dress({"Skins/Player/Player"});
  auto colour = [](SkinContainer* s) {
    std::vector<CharacterSkinLink*> links;
    s->GetGameObject().GetComponentsInChildren(links, false);
    // The first linked part speaks for the whole character. With no parts, at(0) throws and the
    // test fails, where an index would be undefined behaviour.
    return links.at(0)->Renderer()->material->color;
  };
  Platform::Color e = colour(enemy), h = colour(hostage), p = colour(player);
  EXPECT_GT(Distance(e, h), 0.5f);
  EXPECT_GT(Distance(e, p), 0.5f);
  EXPECT_GT(Distance(h, p), 0.5f);
  // Distance shows only that the colours differ; these lines also fix which is which. An enemy
  // with red 0.9 and green 0.3 passes, since 0.9 exceeds 0.7, but with green 0.6 it would fail.
  EXPECT_GT(e.r, e.g + 0.4f) << "enemies red";
  EXPECT_GT(h.g, h.r + 0.4f) << "hostages green";
  EXPECT_GT(p.b, p.r + 0.4f) << "the player blue";
}

}  // namespace
