#pragma once
// The store's record of transactions, its own SQLite file in the data folder
// (apart from the game's preferences). A transaction is written before the
// game hears of it and stays open until the game acknowledges it, so a
// purchase survives a crash and is delivered again at the next start.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace Platform {

struct LedgerEntry {
  std::string transactionId;
  std::string productId;
  bool consumable = true;
  bool complete = false;
  std::string receipt;
  int64_t createdUtc = 0;
};

class StoreLedger final {
 public:
  // Opens or creates `file`. A damaged file is moved aside as
  // "<name>.damaged-<n>" (kept for support) and a new one is started; one
  // that cannot be opened (a full disk, a link in its place) stays where it
  // is, and the ledger stays closed.
  explicit StoreLedger(std::filesystem::path file);
  ~StoreLedger();
  StoreLedger(const StoreLedger&) = delete;
  StoreLedger& operator=(const StoreLedger&) = delete;

  [[nodiscard]] bool IsOpen() const noexcept { return _db != nullptr; }
  bool Add(const LedgerEntry& entry);
  bool MarkComplete(const std::string& transactionId);
  [[nodiscard]] std::optional<LedgerEntry> Find(const std::string& transactionId) const;
  // Transactions not yet acknowledged, oldest first.
  [[nodiscard]] std::vector<LedgerEntry> OpenEntries() const;
  // Acknowledged non-consumables, oldest first: what a restore delivers.
  [[nodiscard]] std::vector<LedgerEntry> OwnedNonConsumables() const;
  // Every transaction, in the order they were made (for audits).
  [[nodiscard]] std::vector<LedgerEntry> AllEntries() const;

 private:
  bool Open();
  void Close();
  // `where` is one of this file's fixed conditions, never outside text.
  [[nodiscard]] std::vector<LedgerEntry> Query(const char* where) const;

  std::filesystem::path _file;
  sqlite3* _db = nullptr;
  bool _checkFailed = false;  // the integrity check answered with faults
};

}  // namespace Platform
