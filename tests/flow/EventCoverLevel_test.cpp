// The deal of a live event's cover chunks.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "flow/sequence/EventCoverElements.h"

using namespace Game;

namespace {

using LevelSequence::EventCoverChunkOrder;

// A deal must be a permutation of 0 to count - 1 and depend on nothing but seed and count. Zero
// chunks belong to the cases too and must give an empty order.
TEST(EventCoverChunkOrder, OneDealPerSeedThatUsesEveryChunkOnce) {
  for (const int count : {0, 1, 2, 5, 12}) {
    for (const int32_t seed : {0, 7, 999999}) {
      SCOPED_TRACE(testing::Message() << count << " chunks, seed " << seed);
      const std::vector<int> order = EventCoverChunkOrder(seed, count);
      EXPECT_EQ(order, EventCoverChunkOrder(seed, count)) << "the same seed deals the same all through the event";
      std::vector<int> sorted = order;
      std::sort(sorted.begin(), sorted.end());
      std::vector<int> all(static_cast<size_t>(count));
      // The list 0, 1, ... count - 1 against the sorted deal rules out a gap and a duplicate in
      // one comparison.
      for (int i = 0; i < count; ++i) all[static_cast<size_t>(i)] = i;
      EXPECT_EQ(sorted, all) << "five levels in a row get five different chunks";
    }
  }
  // Seeds differ between events, and so do their deals.
  std::set<std::vector<int>> deals;
  // Five chunks have only 120 orders, so a few of the 20 seeds may share one. The set drops such
  // repeats, and at least 11 distinct deals must remain.
  for (int32_t seed = 0; seed < 20; ++seed) deals.insert(EventCoverChunkOrder(seed, 5));
  EXPECT_GT(deals.size(), 10u);
}

}  // namespace
