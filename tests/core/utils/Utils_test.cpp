/*
 * Checks the game's small helpers, mostly by comparing results with fixed tables. The text, mask
 * and list helpers need no engine; the hierarchy, box, screen and localisation tests create one
 * first and keep it alive while they use it. The shuffle test depends on the shared random
 * generator and seeds it anew before each run that it compares.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>

#include "core/utils/ArrayQueue.h"
#include "core/utils/LocalisedString.h"
#include "core/utils/PlatformUtils.h"
#include "core/utils/TextFormatExtensions.h"
#include "core/utils/TransformExtension.h"
#include "core/utils/VectorExtensions.h"
#include "platform/engine/Engine.h"
#include "support/CountingAllocator.h"

using namespace Game;
using Platform::Engine;
using Platform::GameObject;

namespace {

// Zero and negative amounts give an empty string. Groups after the first are padded to three
// digits, so 1001 becomes "1 001" and not "1 1".
TEST(TextFormat, MoneyString) {
  const std::pair<int, const char*> cases[] = {
      {0, ""},          {-5, ""},          {7, "7"},           {999, "999"},
      {1000, "1 000"},  {1001, "1 001"},   {1500, "1 500"},    {1000000, "1 000 000"},
      {1000999, "1 000 999"}, {2147483647, "2 147 483 647"},
  };
  for (auto [n, want] : cases) EXPECT_EQ(TextFormatExtensions::ToMoneyString(n), want) << n;
}

// 90061 seconds are 25 * 3600 + 60 + 1, hence 25:01:01. Hours take a third digit when needed, and
// huge values stop at 999999:59:59.
TEST(TextFormat, CountdownsFoldDaysIntoHoursAndNeverGoBelowZero) {
  const std::pair<int64_t, const char*> cases[] = {
      {59, "00:00:59"},         {30 * 3600, "30:00:00"}, {0, "00:00:00"},
      {-5, "00:00:00"},         {90061, "25:01:01"},     {360000, "100:00:00"},
      {INT64_MAX, "999999:59:59"},
  };
  for (auto [seconds, want] : cases) EXPECT_EQ(TextFormatExtensions::ToCountdownString(seconds), want) << seconds;
  int64_t left = 2'000'000;
  size_t length = 0;
  // Formatting 1,999,999 seconds, which is 555:33:19, must not touch the heap. Adding up the
  // length makes use of the result and proves that something was written.
  EXPECT_EQ(TestSupport::CountAllocations([&] { length += TextFormatExtensions::ToCountdownString(--left).size(); }), 0);
  EXPECT_GT(length, 0u);
}

// Digits are cut off, never rounded up: 999999 stays 999K and 9999 becomes 9990. Suffixes start at
// 10000, and trailing zeros go, so 1005000 is 1.00M and is written 1M.
TEST(TextFormat, ShortNumberKeepsThreeDigits) {
  const std::pair<int, const char*> cases[] = {
      {0, "0"},          {-12, "-12"},        {5, "5"},          {950, "950"},       {1234, "1230"},
      {9999, "9990"},    {10000, "10K"},      {12345, "12.3K"},  {999999, "999K"},   {1000000, "1M"},
      {1234567, "1.23M"}, {1005000, "1M"},    {1999999999, "1.99B"},
  };
  for (auto [n, want] : cases) EXPECT_EQ(TextFormatExtensions::ToShortNumberString(n), want) << n;
}

class HierarchyTest : public ::testing::Test {
 protected:
  Engine engine;
  // Without a parent the object becomes a root of the scene.
  GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
    return engine.CreateGameObject(name, parent ? &parent->GetTransform() : nullptr);
  }
};

TEST_F(HierarchyTest, FullPathDropsCloneFromAncestorsOnly) {
  GameObject* level = Make("Level");
  GameObject* chunk = Make("Chunk(Clone)", level);
  GameObject* enemy = Make("Enemy(Clone)", chunk);
  // The object's own name keeps "(Clone)"; only the names above it lose it.
  EXPECT_EQ(TransformExtension::GetFullPath(enemy->GetTransform()), "Level/Chunk/Enemy(Clone)");
  EXPECT_EQ(TransformExtension::GetFullPath(level->GetTransform()), "Level");
}

TEST_F(HierarchyTest, FullPathTellsSameNamedSiblingsApart) {
  GameObject* level = Make("Level");
  GameObject* floorA = Make("Floor(Clone)", level);
  GameObject* floorB = Make("Floor", level);  // the same name once "(Clone)" is dropped
  GameObject* other = Make("Roof", level);
  GameObject* a = Make("Armored", floorA);
  GameObject* b1 = Make("Armored", floorB);
  GameObject* b2 = Make("Armored", floorB);
  GameObject* lone = Make("Sniper", other);

  // An index appears only where siblings share a name. Both floors need one, but this Armored is
  // the only one under its floor; the other two hang under another parent.
  EXPECT_EQ(TransformExtension::GetFullPath(a->GetTransform()), "Level/Floor[0]/Armored");
  EXPECT_EQ(TransformExtension::GetFullPath(b1->GetTransform()), "Level/Floor[1]/Armored[0]");
  EXPECT_EQ(TransformExtension::GetFullPath(b2->GetTransform()), "Level/Floor[1]/Armored[1]");
  EXPECT_EQ(TransformExtension::GetFullPath(lone->GetTransform()), "Level/Roof/Sniper");
  // The same object keeps its path from one call to the next.
  EXPECT_EQ(TransformExtension::GetFullPath(b2->GetTransform()), TransformExtension::GetFullPath(b2->GetTransform()));
}

// Going level by level, the search meets Root/A before Root/B/A, and the first object found under
// a name keeps it. Entries already in the map win over both.
TEST_F(HierarchyTest, FillChildrenNamesIsBreadthFirstAndKeepsExisting) {
  GameObject* root = Make("Root");
  GameObject* deep = Make("A", Make("B", root));  // Root/B/A
  GameObject* shallow = Make("A", root);          // Root/A, added later but shallower
  GameObject* kept = Make("B");
  std::unordered_map<std::string, Platform::Transform*> names{{"B", &kept->GetTransform()}};
  TransformExtension::FillChildrenNames(root->GetTransform(), names);
  EXPECT_EQ(names.at("A"), &shallow->GetTransform());
  EXPECT_NE(names.at("A"), &deep->GetTransform());
  EXPECT_EQ(names.at("B"), &kept->GetTransform());
  // The three names are A, B and Root, so the starting transform is entered too.
  EXPECT_EQ(names.size(), 3u);
}

TEST_F(HierarchyTest, LayersAndRemoval) {
  GameObject* root = Make("Root");
  GameObject* child = Make("C", root);
  GameObject* grandchild = Make("G", child);
  HierarchyUtils::SetLayerRecursively(root, 12);
  // A null object is accepted and does nothing; the layers set just before must still stand.
  HierarchyUtils::SetLayerRecursively(nullptr, 3);
  EXPECT_EQ(grandchild->Layer(), 12);
  // The change goes down from the child to its descendants and leaves the parent at 12.
  TransformExtension::SetLayer(child->GetTransform(), 14);
  EXPECT_EQ(root->Layer(), 12);
  EXPECT_EQ(grandchild->Layer(), 14);

  // Root now has two direct children, C and D; G hangs under C and does not count.
  Make("D", root);
  TransformExtension::RemoveChildren(root->GetTransform());
  EXPECT_EQ(root->GetTransform().ChildCount(), 2u);  // deferred to the frame's end
  engine.Step(0.016f);
  EXPECT_EQ(root->GetTransform().ChildCount(), 0u);
  Make("E", root);
  TransformExtension::RemoveChildrenImmediate(root->GetTransform());
  EXPECT_EQ(root->GetTransform().ChildCount(), 0u);
}

// The layer number is taken modulo 32, so 33 tests bit 1. The mask 0x140000 has bits 18 and 20
// set, and layer 31 tests the sign bit.
TEST(Collections, LayerMaskBitsWrap) {
  EXPECT_TRUE(LayerMaskExtention::Contains(0x2, 33));
  EXPECT_TRUE(LayerMaskExtention::Contains(0x140000, 18));
  EXPECT_FALSE(LayerMaskExtention::Contains(0x140000, 19));
  EXPECT_TRUE(LayerMaskExtention::Contains(static_cast<int32_t>(0x80000000u), 31));
}

TEST(Collections, ShuffleCopiesAndDrawsOncePerSwap) {
  Platform::Random::InitState(5);
  const std::vector<int> one{4};
  EXPECT_EQ(ListExtensions::Shuffle(one), one);

  const std::vector<int> input{1, 2, 3, 4, 5, 6};
  Platform::Random::InitState(9);
  auto shuffled = ListExtensions::Shuffle(input);
  // The next number drawn serves as a fingerprint of how far the shuffle moved the generator. An
  // extra draw would change every later random result from the same seed.
  const uint32_t next = Platform::Random::Shared().NextU32();
  // Five draws for six elements: the generator stands where five Range calls leave it.
  Platform::Random::InitState(9);
  // The upper bounds run 6, 5, 4, 3, 2, one for each swap.
  for (int i = 0; i < 5; ++i) (void)Platform::Random::Range(0, 6 - i);
  EXPECT_EQ(Platform::Random::Shared().NextU32(), next);
  EXPECT_EQ(input, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  // Sorting gives the input back only if no element was lost or doubled.
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, input);
}

TEST(Collections, ShiftLeftKeepsFirstOccurrences) {
  // The first two elements move to the end, giving 5, 7, -1, -1, and the repeated -1 is then
  // dropped, so the result can be shorter than the input.
  EXPECT_EQ(ArrayExtensions::ShiftLeft(std::vector<int>{-1, -1, 5, 7}, 2), (std::vector<int>{5, 7, -1}));
  EXPECT_EQ(ArrayExtensions::ShiftLeft(std::vector<int>{1, 2, 3}, 0), (std::vector<int>{1, 2, 3}));
  // A shift beyond the length leaves the order alone. It does not wrap, as 5 modulo 3 would give
  // 3, 1, 2.
  EXPECT_EQ(ArrayExtensions::ShiftLeft(std::vector<int>{1, 2, 3}, 5), (std::vector<int>{1, 2, 3}));
}

TEST(Collections, ArrayQueueIsFirstInFirstOut) {
  // Three items go into a queue built with 1, so it has to grow and still keep their order.
  ArrayQueue<int> q(1);
  q.Enqueue(1);
  q.Enqueue(2);
  q.Enqueue(3);
  EXPECT_EQ(q.Count(), 3);
  EXPECT_EQ(q.Dequeue(), 1);
  EXPECT_EQ(q.Peek(), 2);
  q.Clear();
  EXPECT_EQ(q.Count(), 0);
}

TEST(Vectors, LerpClampsAndBoxPointsStayInside) {
  EXPECT_EQ(Vector3Extensions::Lerp({0, 0, 0}, {10, 0, 0}, 2.0f), Platform::Vector3(10, 0, 0));
  EXPECT_EQ(Vector3Extensions::Lerp({0, 0, 0}, {10, 0, 0}, -1.0f), Platform::Vector3(0, 0, 0));
  EXPECT_EQ(Vector3Extensions::Area({2, 3, 4}), 24);
  Engine engine;
  GameObject* box = engine.CreateGameObject("Box");
  // Moving the box away from the origin shows that the points follow its transform. The size is
  // the full extent, so each point lies within 1, 2 and 3 of the centre.
  box->GetTransform().SetPosition({100, 0, 0});
  for (int i = 0; i < 50; ++i) {
    auto p = Vector3Extensions::GetRandomPointInBox(box->GetTransform(), {2, 4, 6});
    EXPECT_LE(std::abs(p.x - 100), 1.0f);
    EXPECT_LE(std::abs(p.y), 2.0f);
    EXPECT_LE(std::abs(p.z), 3.0f);
  }
}

TEST(Platform, DesktopIsNoPhoneAndScreenShapeAnswers) {
  Platform::EngineConfig tall;
  tall.screenWidth = 1536;
  tall.screenHeight = 2048;
  {
    // The helpers take no arguments and read the engine that is alive, so the inner scope ends
    // this one before the wide one is created.
    Engine engine(tall);
    EXPECT_FALSE(PlatformUtils::IsMobile());
    EXPECT_FALSE(PlatformUtils::IsAndroid());
    EXPECT_FALSE(PlatformUtils::IsIos());
    EXPECT_TRUE(PlatformUtils::IsPortraitOrientation());
    EXPECT_TRUE(PlatformUtils::IsIpadResolution());
  }
  Platform::EngineConfig wide;
  wide.screenWidth = 1920;
  wide.screenHeight = 1080;
  Engine engine(wide);
  EXPECT_FALSE(PlatformUtils::IsPortraitOrientation());
}

TEST(Localisation, BackslashNBecomesALineBreak) {
  Engine engine;
  // The expected text holds a real line break, so a backslash and an n left as two characters
  // would fail.
  EXPECT_EQ(LocalisedString::GetLocalisedString("noads"), "No video available right now.\nTry again later.");
}

}  // namespace
