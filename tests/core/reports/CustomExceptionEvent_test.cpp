/*
 * Checks that sent reports are both kept in a static list and handed to an optional sink, and that
 * the list stays bounded.
 */
#include "core/reports/CustomExceptionEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Analytics::CustomExceptionEvent;
using Analytics::CustomExceptionReport;

TEST(CustomExceptionEvent, KeepsReportsInOrderAndForwardsThemToTheSink) {
  // The kept list outlives a test, so it is emptied first to make the counts below exact.
  CustomExceptionEvent::ForgetSent();
  std::vector<std::string> forwarded;
  CustomExceptionEvent::SetSink([&](const CustomExceptionReport& r) { forwarded.push_back(r.label + "|" + r.detail); });
  CustomExceptionEvent::Send("BonusLevelsConfig;JSON_Parsing", "unexpected end");
  CustomExceptionEvent::Send("PoolManager.SpawnObject", "Blood");
  // The sink refers to the local `forwarded`, so it is removed before that goes away. The kept
  // reports don't depend on it.
  CustomExceptionEvent::SetSink(nullptr);

  ASSERT_EQ(CustomExceptionEvent::Sent().size(), 2u);
  EXPECT_EQ(CustomExceptionEvent::Sent()[0].label, "BonusLevelsConfig;JSON_Parsing");
  EXPECT_EQ(CustomExceptionEvent::Sent()[1].detail, "Blood");
  EXPECT_EQ(forwarded, (std::vector<std::string>{"BonusLevelsConfig;JSON_Parsing|unexpected end",
                                                 "PoolManager.SpawnObject|Blood"}));
}

TEST(CustomExceptionEvent, MemoryIsBoundedToTheLatestReports) {
  CustomExceptionEvent::ForgetSent();
  for (size_t i = 0; i < CustomExceptionEvent::kMaxKeptReports + 5; ++i)
    CustomExceptionEvent::Send("label", std::to_string(i));
  ASSERT_EQ(CustomExceptionEvent::Sent().size(), CustomExceptionEvent::kMaxKeptReports);
  // Details run from 0 to kMaxKeptReports + 4. The five oldest, 0 to 4, are pushed out, so "5" is
  // now in front.
  EXPECT_EQ(CustomExceptionEvent::Sent().front().detail, "5");
  EXPECT_EQ(CustomExceptionEvent::Sent().back().detail, std::to_string(CustomExceptionEvent::kMaxKeptReports + 4));
}

}  // namespace
