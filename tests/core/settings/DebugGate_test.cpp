/*
 * Checks the gate between stored debug keys and the game. Both variants of the gate template are
 * compiled into the same test and read the same store, so the two kinds of build can be compared
 * side by side. The last case goes through the game's own readers, which use the variant chosen
 * for this build.
 */
#include <gtest/gtest.h>

#include "core/data/PlayerPreferences.h"
#include "core/settings/DebugGate.h"
#include "core/settings/GlobalSettings.h"
#include "platform/engine/Preferences.h"

using namespace Game;
using Platform::TolvKitLanguage;

namespace {

// A tester's store left behind: ads off, kill cameras off, a kept cover level,
// a forced world and language.
class DebugGateTest : public ::testing::Test {
 protected:
  // Each setting is stored with a value other than its default, so a gate that ignores the key can
  // be told from one that reads it.
  void SetUp() override {
    Platform::PreferencesStore::SetCurrent(&prefs);
    prefs.SetInt("DebugNoAds", 1);
    prefs.SetInt("DebugKillCamera", 0);
    prefs.SetInt("DebugCoverLevelIndex", 2);
    prefs.SetInt("DebugSaveCoverLevelIndex", 1);
    prefs.SetString("DebugForceWorldId", "desert");
    prefs.SetInt("DebugSaveForceWorldId", 1);
    prefs.SetInt("DebugLanguage", static_cast<int>(TolvKitLanguage::Russian));
  }
  // The store is a member of the fixture, so the static pointer is cleared before the store is
  // destroyed.
  void TearDown() override { Platform::PreferencesStore::SetCurrent(nullptr); }
  Platform::MemoryPreferences prefs;
};

// The expected values are the defaults: ads on, kill cameras on, -1 for no cover level, an empty
// world id and no forced language.
TEST_F(DebugGateTest, WithoutTheMenuStoredDebugKeysChangeNothing) {
  using Off = DebugGateOf<false>;
  EXPECT_FALSE(Off::NoAdsMode());
  EXPECT_TRUE(Off::KillcamEnabled());
  EXPECT_EQ(Off::CoverLevelIndex(), -1);
  EXPECT_EQ(Off::ForceWorldId(), "");
  EXPECT_EQ(Off::Language(), TolvKitLanguage::Unknown);
  EXPECT_FALSE(Off::Keep("DebugSaveCoverLevelIndex"));
}

TEST_F(DebugGateTest, WithTheMenuStoredDebugKeysApply) {
  using On = DebugGateOf<true>;
  EXPECT_TRUE(On::NoAdsMode());
  EXPECT_FALSE(On::KillcamEnabled());
  EXPECT_EQ(On::CoverLevelIndex(), 2);
  EXPECT_EQ(On::ForceWorldId(), "desert");
  EXPECT_EQ(On::Language(), TolvKitLanguage::Russian);
  // Keep tells whether a setting survives the clearing at start-up. It needs the menu as well as
  // the stored 1, so the same key gives false without the menu.
  EXPECT_TRUE(On::Keep("DebugSaveCoverLevelIndex"));
}

// With nothing stored, both variants have to agree. Otherwise merely building the menu would
// change how the game behaves for someone who never opened it.
TEST_F(DebugGateTest, FreshStoreReadsTheSameBothWays) {
  Platform::MemoryPreferences empty;
  Platform::PreferencesStore::SetCurrent(&empty);
  EXPECT_EQ(DebugGateOf<true>::NoAdsMode(), DebugGateOf<false>::NoAdsMode());
  EXPECT_EQ(DebugGateOf<true>::KillcamEnabled(), DebugGateOf<false>::KillcamEnabled());
  EXPECT_EQ(DebugGateOf<true>::CoverLevelIndex(), DebugGateOf<false>::CoverLevelIndex());
  EXPECT_EQ(DebugGateOf<true>::Language(), DebugGateOf<false>::Language());
  EXPECT_EQ(DebugGateOf<true>::Keep("DebugSaveForceWorldId"), DebugGateOf<false>::Keep("DebugSaveForceWorldId"));
}

// The readers of the game go through the gate of this build: the test tree
// builds the menu, so a kept cover level survives the start-up clearing.
TEST_F(DebugGateTest, GameReadersFollowThisBuildsGate) {
  // An assertion that stops the test, because the comparisons below name the variant with the menu
  // and mean nothing in a build without it.
  ASSERT_EQ(DebugGate::MenuBuilt(), true) << "the Debug test tree builds the debug menu";
  EXPECT_EQ(GlobalSettings::NoAdsMode(), DebugGateOf<true>::NoAdsMode());
  EXPECT_EQ(GlobalSettings::KillcamEnabled(), DebugGateOf<true>::KillcamEnabled());
  // Created while the filled store is current. Both Save keys hold 1, so the cover level and the
  // world are still there to be read.
  DataStorage::PlayerPreferences preferences;
  EXPECT_EQ(preferences.DebugCoverLevelIndex(), 2);
  EXPECT_EQ(preferences.DebugForceWorldId(), "desert");
}

}  // namespace
