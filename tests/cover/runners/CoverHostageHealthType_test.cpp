// A cover level's hostage is the girl hostage while the girl-skin switch is
// on (its default) and the plain hostage when it is off; the secondary
// hostages' own type is the spawner's.
#include <gtest/gtest.h>

#include "../AuthoredLevelFixture.h"
#include "core/types/KillableTypes.h"
#include "platform/engine/GameObject.h"
#include "shooting/killables/Hostage.h"
#include "skins/SkinContainer.h"

namespace {

class CoverHostageHealthTypeTest : public CoverTests::AuthoredLevelTest {};

TEST_F(CoverHostageHealthTypeTest, TheLevelsHostageTakesItsTypeAndLookFromTheGirlSkinSwitch) {
  const struct {
    bool girlSkin;
    Game::HealthType type;
    const char* skin;
  } kCases[] = {{true, Game::HealthType::HostageGirl, "Default"}, {false, Game::HealthType::Hostage, "Men"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.girlSkin ? "girl skin on" : "girl skin off");
    Game::GlobalSettings::Switches.HostageGirlSkin = c.girlSkin;
    Platform::GameObject* go = engine->Instantiate(Platform::Template{"Prefabs/Chunk/CoverHostage"});
    ASSERT_TRUE(go);
    auto* hostage = go->GetComponent<Game::Hostage>();
    ASSERT_TRUE(hostage);
    EXPECT_EQ(hostage->GetHealthType(), c.type) << "at creation";
    hostage->Activate();
    EXPECT_EQ(hostage->GetHealthType(), c.type) << "when activated";
    ASSERT_TRUE(hostage->SkinContainer());
    EXPECT_NE(hostage->SkinContainer()->GetGameObject().Name().find(c.skin), std::string::npos)
        << hostage->SkinContainer()->GetGameObject().Name();
    engine->DestroyImmediate(go);
  }
}

}  // namespace
