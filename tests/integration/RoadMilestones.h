#pragma once
// Journal checks the recorded roads share: milestones in order, and the calls
// that tell a purchase was granted or paid.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "integration/RoadJournal.h"

namespace RoadTests {

struct Milestone {
  std::string what;
  std::function<bool(const JournalCall&)> is;
};

// The milestones in this order in the journal; the first one missing, or "".
inline std::string FirstMissing(const std::vector<JournalCall>& calls, const std::vector<Milestone>& milestones) {
  size_t at = 0;
  for (const Milestone& m : milestones) {
    while (at < calls.size() && !m.is(calls[at])) ++at;
    if (at == calls.size()) return m.what;
    ++at;
  }
  return "";
}

inline bool Extra(const JournalCall& c, const std::string& text) {
  return c.args.value("extra", std::string{}).find(text) != std::string::npos;
}

inline int Count(const std::vector<JournalCall>& calls, const std::function<bool(const JournalCall&)>& is) {
  int n = 0;
  for (const JournalCall& c : calls) n += is(c) ? 1 : 0;
  return n;
}

// The grant is told before the store's purchase record.
inline bool StarterPackGranted(const JournalCall& c) {
  return c.call == "item_obtained" && c.args.value("source", std::string{}) == "IAP" &&
         c.args.dump().find("starterpack_screen") != std::string::npos;
}

inline bool CoinPackPaid(const JournalCall& c) {
  return c.call == "event" && c.Name() == "soft_income" && c.args.value("text1", std::string{}) == "bank";
}

}  // namespace RoadTests
