/*
 * Checks that the reset of stored progress removes the game's own keys and leaves those of others
 * alone. The known keys come from Var::PlainKeys and GameKeys::HandWritten, two lists that must
 * not overlap, and further ones are recognised by prefix. A recorded run supplies real keys to
 * test that knowledge against.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "core/data/GameKeys.h"
#include "core/data/Var.h"
#include "platform/engine/DefaultAssets.h"
#include "platform/engine/Files.h"
#include "platform/engine/Preferences.h"

using namespace Game;

namespace {

TEST(GameKeys, DeletesOnlyTheGamesOwnKeys) {
  Platform::MemoryPreferences store;
  for (const Var::KeyInfo& k : Var::PlainKeys()) store.SetInt(k.key, 5);
  for (std::string_view k : GameKeys::HandWritten()) store.SetString(std::string(k), "x");
  store.SetInt("offer_show_count_starter", 2);
  // The last two are near misses: the offer prefix with no name after it, and a longer word that
  // begins with "level".
  const char* foreign[] = {"SomeOtherSdk.Flag", "iap.granted.coins_1|t-17", "iap.context.coins_1",
                           "LocalStore.Granted.t-17", "offer_show_count_", "levelX"};
  for (const char* k : foreign) store.SetInt(k, 1);

  // Taken before the deletion, which empties the store of all but the foreign keys.
  const int expected = static_cast<int>(store.Values().size() - std::size(foreign));
  EXPECT_EQ(GameKeys::DeleteGameKeys(store), expected);

  std::vector<std::string> left;
  for (const auto& [key, value] : store.Values()) left.push_back(key);
  std::vector<std::string> kept(std::begin(foreign), std::end(foreign));
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(left, kept);
}

TEST(GameKeys, HandWrittenKeysAreNotAlsoPlainKeys) {
  for (std::string_view k : GameKeys::HandWritten())
    for (const Var::KeyInfo& plain : Var::PlainKeys()) EXPECT_NE(k, plain.key);
}

TEST(GameKeys, AfterTheResetTheLevelReadsOne) {
  Platform::MemoryPreferences store;
  // Var works on the current store, so this one is installed for the test and removed before it is
  // destroyed.
  Platform::PreferencesStore::SetCurrent(&store);
  Var::SetCurrentLevel(37);
  Var::SetCoins(900);
  GameKeys::DeleteGameKeys(store);
  EXPECT_EQ(Var::CurrentLevel(), 1);
  EXPECT_EQ(Var::Coins(), 0);
  Platform::PreferencesStore::SetCurrent(nullptr);
}

// Every key the road leaves in its store is one the reset knows.
TEST(GameKeys, CoverEveryKeyTheRoadStores) {
  auto text = Platform::Files::ReadText(Platform::DefaultAssetsRoot() / "../tests/integration/golden/road.txt");
  ASSERT_TRUE(text.has_value());
  std::istringstream in(*text);
  std::string line;
  bool inKeys = false;
  int seen = 0;
  while (std::getline(in, line)) {
    if (line == "keys") {
      inKeys = true;
      continue;
    }
    if (!inKeys) continue;
    if (!line.starts_with("  ")) break;
    // A line "  coins = 5" has " = " at position 7, so 5 characters from position 2 give "coins".
    std::string key = line.substr(2, line.find(" = ") - 2);
    EXPECT_TRUE(GameKeys::IsGameKey(key)) << key;
    ++seen;
  }
  EXPECT_GT(seen, 20);
}

}  // namespace
