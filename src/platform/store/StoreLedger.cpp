/*
 * Keeps store transactions as rows of one SQLite table, each holding a flag that tells open from
 * complete. Construction opens the file, creates the table if needed and runs an integrity check;
 * only damage leads to moving the file aside and opening once more, while other failures leave the
 * handle null. The public reads and writes test that handle first, so a closed ledger answers with
 * false or an empty result. Rows become LedgerEntry values before their statement is finalized, so
 * what callers hold does not depend on the database.
 */
#include "platform/store/StoreLedger.h"

#include <sqlite3.h>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"

namespace Platform {

namespace {
// The order is a contract: Add binds parameters 1 to 6 and the readers take columns 0 to 5 by
// position, so a change here must be made in those places too.
constexpr const char* kColumns = "transaction_id, product_id, consumable, complete, receipt, created_utc";

// A NULL column reads as an empty string. The text is copied at once because SQLite's pointer
// lasts only until the next step or finalize.
std::string Text(sqlite3_stmt* st, int column) {
  const unsigned char* s = sqlite3_column_text(st, column);
  return s ? reinterpret_cast<const char*>(s) : "";
}

bool Bind(sqlite3_stmt* st, int index, const std::string& text) {
  return sqlite3_bind_text(st, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

// Tries suffixes 1 to 999 and takes the first free name: with "x.db.damaged-1" present, "x.db"
// becomes "x.db.damaged-2". The database must be closed first.
void MoveAside(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return;  // a dangling link goes aside too
  for (int n = 1; n < 1000; ++n) {
    std::filesystem::path aside = file;
    aside += ".damaged-" + std::to_string(n);
    if (std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) continue;
    std::filesystem::rename(file, aside, ec);
    if (ec) {
      Log::Error("store: cannot move the damaged ledger {} aside: {}", file.string(), ec.message());
      return;
    }
    // The write-ahead log belongs to the moved database; left behind, it would sit beside the new
    // file of the same name. A failed move of a side file is not reported.
    for (const char* suffix : {"-wal", "-shm"}) {
      std::filesystem::path side = file;
      side += suffix;
      std::filesystem::path sideAside = aside;
      sideAside += suffix;
      if (std::filesystem::exists(std::filesystem::symlink_status(side, ec)))
        std::filesystem::rename(side, sideAside, ec);
    }
    Log::Error("store: damaged ledger kept as {}", aside.string());
    return;
  }
  Log::Error("store: cannot move the damaged ledger {} aside: too many damaged copies", file.string());
}
}  // namespace

StoreLedger::StoreLedger(std::filesystem::path file) : _file(std::move(file)) {
  std::error_code ec;
  if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), ec);
  if (Open()) return;
  // Read before Close, which drops the handle. The mask reduces an extended code to its primary
  // one: 267 & 0xff is 11, SQLITE_CORRUPT.
  const int code = _db ? sqlite3_errcode(_db) & 0xff : SQLITE_CANTOPEN;
  // _checkFailed is asked separately because a check that lists faults is still a query that ran,
  // so the error code alone need not show the damage.
  if (!_checkFailed && code != SQLITE_CORRUPT && code != SQLITE_NOTADB) {
    // A full disk or a file that cannot be opened is no reason to put the purchases aside.
    Log::Error("store: cannot open the ledger {}: {}", _file.string(), _db ? sqlite3_errmsg(_db) : "no database");
    Close();
    return;
  }
  Close();
  MoveAside(_file);
  if (!Open()) {
    Log::Error("store: cannot create the ledger {}", _file.string());
    Close();
  }
}

StoreLedger::~StoreLedger() { Close(); }

bool StoreLedger::Open() {
  // Private from the start (SQLite gives its side files the database's mode),
  // and never opened through a link planted in its place.
  Files::CreatePrivateFile(_file);
  if (sqlite3_open_v2(_file.c_str(), &_db,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
                      nullptr) != SQLITE_OK) {
    if (_db) Log::Error("store: ledger open failed: {}", sqlite3_errmsg(_db));
    return false;
  }
  sqlite3_busy_timeout(_db, 2000);
  const char* setup =
      "PRAGMA journal_mode=WAL;"
      "PRAGMA synchronous=FULL;"
      "CREATE TABLE IF NOT EXISTS transactions("
      "transaction_id TEXT PRIMARY KEY NOT NULL, product_id TEXT NOT NULL, consumable INTEGER NOT NULL, "
      "complete INTEGER NOT NULL, receipt TEXT NOT NULL, created_utc INTEGER NOT NULL);";
  char* err = nullptr;
  if (sqlite3_exec(_db, setup, nullptr, nullptr, &err) != SQLITE_OK) {
    Log::Error("store: ledger setup failed: {}", err ? err : "?");
    sqlite3_free(err);
    return false;
  }
  sqlite3_stmt* check = nullptr;
  if (sqlite3_prepare_v2(_db, "PRAGMA quick_check;", -1, &check, nullptr) != SQLITE_OK) return false;
  // A sound database gives a single row "ok"; a damaged one gives rows describing its faults. No
  // row at all means that the check itself failed, which returns false without setting
  // _checkFailed.
  const bool answered = sqlite3_step(check) == SQLITE_ROW;
  const bool ok = answered && Text(check, 0) == "ok";
  sqlite3_finalize(check);
  _checkFailed = answered && !ok;
  return ok;
}

void StoreLedger::Close() {
  if (_db) sqlite3_close_v2(_db);
  _db = nullptr;
}

bool StoreLedger::Add(const LedgerEntry& e) {
  if (!_db) return false;
  sqlite3_stmt* st = nullptr;
  std::string sql = std::string("INSERT INTO transactions(") + kColumns + ") VALUES(?1, ?2, ?3, ?4, ?5, ?6);";
  if (sqlite3_prepare_v2(_db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return false;
  bool ok = Bind(st, 1, e.transactionId) && Bind(st, 2, e.productId) &&
            sqlite3_bind_int(st, 3, e.consumable ? 1 : 0) == SQLITE_OK &&
            sqlite3_bind_int(st, 4, e.complete ? 1 : 0) == SQLITE_OK && Bind(st, 5, e.receipt) &&
            sqlite3_bind_int64(st, 6, e.createdUtc) == SQLITE_OK && sqlite3_step(st) == SQLITE_DONE;
  sqlite3_finalize(st);
  if (ok) return true;
  // A transaction recorded before is refused by its key; anything else is a lost save.
  if (sqlite3_errcode(_db) == SQLITE_CONSTRAINT)
    Log::Error("store: cannot record transaction {}: {}", e.transactionId, sqlite3_errmsg(_db));
  else
    Files::NoteFailedSave("store: cannot record transaction " + e.transactionId + ": " + sqlite3_errmsg(_db));
  return false;
}

bool StoreLedger::MarkComplete(const std::string& transactionId) {
  if (!_db) return false;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(_db, "UPDATE transactions SET complete = 1 WHERE transaction_id = ?1;", -1, &st, nullptr) !=
      SQLITE_OK)
    return false;
  const bool written = Bind(st, 1, transactionId) && sqlite3_step(st) == SQLITE_DONE;
  // The count is of matched rows, so completing an already complete transaction still succeeds,
  // while an unknown id gives 0 and false.
  const bool ok = written && sqlite3_changes(_db) == 1;
  sqlite3_finalize(st);
  if (!written)
    Files::NoteFailedSave("store: cannot complete transaction " + transactionId + ": " + sqlite3_errmsg(_db));
  else if (!ok)
    Log::Error("store: cannot complete transaction {}", transactionId);
  return ok;
}

std::optional<LedgerEntry> StoreLedger::Find(const std::string& transactionId) const {
  if (!_db) return std::nullopt;
  sqlite3_stmt* st = nullptr;
  std::string sql = std::string("SELECT ") + kColumns + " FROM transactions WHERE transaction_id = ?1;";
  if (sqlite3_prepare_v2(_db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return std::nullopt;
  std::optional<LedgerEntry> out;
  if (Bind(st, 1, transactionId) && sqlite3_step(st) == SQLITE_ROW)
    out = LedgerEntry{Text(st, 0), Text(st, 1), sqlite3_column_int(st, 2) != 0, sqlite3_column_int(st, 3) != 0,
                      Text(st, 4), sqlite3_column_int64(st, 5)};
  sqlite3_finalize(st);
  return out;
}

// An empty result can mean no match, a closed ledger or a failed prepare. A step error ends the
// loop and returns the rows read so far. Rowid order is insertion order, as this class deletes no
// rows.
std::vector<LedgerEntry> StoreLedger::Query(const char* where) const {
  std::vector<LedgerEntry> out;
  if (!_db) return out;
  std::string sql = std::string("SELECT ") + kColumns + " FROM transactions WHERE " + where + " ORDER BY rowid;";
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(_db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return out;
  while (sqlite3_step(st) == SQLITE_ROW)
    out.push_back(LedgerEntry{Text(st, 0), Text(st, 1), sqlite3_column_int(st, 2) != 0,
                              sqlite3_column_int(st, 3) != 0, Text(st, 4), sqlite3_column_int64(st, 5)});
  sqlite3_finalize(st);
  return out;
}

std::vector<LedgerEntry> StoreLedger::OpenEntries() const { return Query("complete = 0"); }

std::vector<LedgerEntry> StoreLedger::OwnedNonConsumables() const { return Query("complete = 1 AND consumable = 0"); }

std::vector<LedgerEntry> StoreLedger::AllEntries() const { return Query("1"); }

}  // namespace Platform
