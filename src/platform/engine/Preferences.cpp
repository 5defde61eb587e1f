/*
 * Keeps preferences in a map in memory and copies changes to SQLite in batches. Writes and
 * deletions change the map at once and mark the key; CommitIfDirty hands the marks to the
 * backend's Commit, which looks up each key's current value in the same map. The SQLite backend
 * fills the map once, in its constructor, and there decides whether a failure means a damaged file
 * to move aside or a run without saving. After that, reads do not touch the database.
 */
#include "platform/engine/Preferences.h"

#include <sqlite3.h>

#include <optional>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"

namespace Platform {

namespace {
MemoryPreferences g_fallback;

// A text column with its length; nullopt for SQL NULL.
std::optional<std::string> ColumnText(sqlite3_stmt* st, int column) {
  if (sqlite3_column_type(st, column) == SQLITE_NULL) return std::nullopt;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
  // Asked after sqlite3_column_text, so the count is of the UTF-8 bytes that text points to.
  const int bytes = sqlite3_column_bytes(st, column);
  return text ? std::string(text, static_cast<size_t>(bytes)) : std::string();
}

PreferencesStore* g_current = nullptr;
}  // namespace

// Until a store is installed, or after SetCurrent(nullptr), callers share the fallback, whose
// values last only as long as the process.
PreferencesStore& PreferencesStore::Current() { return g_current ? *g_current : g_fallback; }
void PreferencesStore::SetCurrent(PreferencesStore* store) { g_current = store; }

int32_t PreferencesStore::GetInt(std::string_view key, int32_t defaultValue) const {
  auto it = _values.find(key);
  if (it == _values.end()) return defaultValue;
  if (auto* v = std::get_if<int32_t>(&it->second)) return *v;
  return defaultValue;
}

float PreferencesStore::GetFloat(std::string_view key, float defaultValue) const {
  auto it = _values.find(key);
  if (it == _values.end()) return defaultValue;
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  return defaultValue;
}

std::string PreferencesStore::GetString(std::string_view key, const std::string& defaultValue) const {
  auto it = _values.find(key);
  if (it == _values.end()) return defaultValue;
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return defaultValue;
}

void PreferencesStore::Set(const std::string& key, Value v) {
  _values[key] = std::move(v);
  // Only the key is noted. Commit reads the value later, so ten writes to one key before a commit
  // become one row holding the last value.
  _dirty.insert(key);
}

void PreferencesStore::DeleteKey(const std::string& key) {
  _values.erase(key);
  // The key is marked even though it has left the map: that absence is what tells Commit to delete
  // its row.
  _dirty.insert(key);
}

void PreferencesStore::DeleteAll() {
  _values.clear();
  // Earlier marks are dropped because the wipe covers them. Keys set after this are marked again
  // and written after the wipe, in the same transaction.
  _dirty.clear();
  _deleteAll = true;
}

void PreferencesStore::CommitIfDirty() {
  if (!IsDirty() || _holds > 0) return;
  // The marks are cleared only on success, so after a failed commit the next call tries the same
  // keys again.
  if (Commit(_deleteAll, _dirty)) {
    _dirty.clear();
    _deleteAll = false;
  }
}

// --- SQLite -----------------------------------------------------------------

SqlitePreferences::SqlitePreferences(std::filesystem::path file) : _file(std::move(file)) {
  std::error_code ec;
  if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), ec);
  if (Open() && LoadAll()) return;
  // Must be asked before Close, since the answer comes from the error code held by the open
  // connection.
  if (!LooksDamaged()) {
    // A full disk or a file that cannot be opened is no reason to put the saves aside.
    Log::Error("preferences: cannot open {}: {}; progress will not be saved this run", _file.string(),
               _db ? sqlite3_errmsg(_db) : "no database");
    Close();
    // LoadAll may have stored some rows before it failed; a partial set must not pass for the
    // player's preferences.
    _values.clear();
    return;
  }
  Log::Error("preferences: {} is damaged; keeping it aside and starting with defaults", _file.string());
  // The connection is closed before the rename, so SQLite no longer holds the files being moved
  // and Open can start on a new one.
  Close();
  MoveDamagedAside();
  _values.clear();
  _recovered = true;
  if (!Open() || !LoadAll()) {
    Log::Error("preferences: cannot create {}; progress will not be saved this run", _file.string());
    Close();
  }
}

SqlitePreferences::~SqlitePreferences() {
  // The last writes go out here, while the connection is open and this class's Commit can still be
  // reached; a base destructor could not call it. Commits still held at this point are not
  // written.
  CommitIfDirty();
  Close();
}

bool SqlitePreferences::Open() {
  // Private from the start (SQLite gives its side files the database's mode),
  // and never opened through a link planted in its place.
  Files::CreatePrivateFile(_file);
  if (sqlite3_open_v2(_file.c_str(), &_db,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
                      nullptr) != SQLITE_OK) {
    // SQLite usually supplies a handle even when opening fails. It is left in place so that
    // LooksDamaged can read its error code; the constructor closes it.
    if (_db) Log::Error("preferences: open failed: {}", sqlite3_errmsg(_db));
    return false;
  }
  // Waits up to 2000 ms for another connection's lock before a statement gives up as busy.
  sqlite3_busy_timeout(_db, 2000);
  const char* setup =
      "PRAGMA journal_mode=WAL;"
      "PRAGMA synchronous=NORMAL;"
      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
      "ivalue INTEGER, fvalue REAL, svalue TEXT);";
  char* err = nullptr;
  if (sqlite3_exec(_db, setup, nullptr, nullptr, &err) != SQLITE_OK) {
    Log::Error("preferences: setup failed: {}", err ? err : "?");
    sqlite3_free(err);
    return false;
  }
  return true;
}

bool SqlitePreferences::LoadAll() {
  sqlite3_stmt* check = nullptr;
  if (sqlite3_prepare_v2(_db, "PRAGMA quick_check;", -1, &check, nullptr) != SQLITE_OK) return false;
  const bool answered = sqlite3_step(check) == SQLITE_ROW;
  const bool ok = answered && ColumnText(check, 0) == "ok";
  sqlite3_finalize(check);
  if (!ok) {
    // A check that returned a row other than "ok" proves damage. One that returned no row, perhaps
    // because of a lock or a read error, leaves the verdict to the error code.
    _checkFailed = answered;
    return false;
  }

  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(_db, "SELECT key, kind, ivalue, fvalue, svalue FROM prefs;", -1, &st, nullptr) != SQLITE_OK)
    return false;
  int rc;
  int skipped = 0;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    // Text with its length: a NUL inside a key or a value is kept.
    std::optional<std::string> key = ColumnText(st, 0);
    const int kind = sqlite3_column_int(st, 1);
    // The storage type is tested as well as the range, because sqlite3_column_int reads text such
    // as "abc" as 0, which would pass for an integer preference.
    if (!key || sqlite3_column_type(st, 1) != SQLITE_INTEGER || kind < 0 || kind > 2) {
      ++skipped;
      continue;
    }
    switch (kind) {
      case 0: _values[*key] = static_cast<int32_t>(sqlite3_column_int(st, 2)); break;
      case 1: _values[*key] = static_cast<float>(sqlite3_column_double(st, 3)); break;
      default: _values[*key] = ColumnText(st, 4).value_or("");
    }
  }
  if (skipped > 0) Log::Error("preferences: {} unreadable rows in {} skipped", skipped, _file.string());
  sqlite3_finalize(st);
  // Any other code means the rows stopped early on an error, so the load counts as failed.
  return rc == SQLITE_DONE;
}

bool SqlitePreferences::LooksDamaged() const {
  if (_checkFailed) return true;
  // The low byte is the primary result code: the extended code 267 becomes 11, which is
  // SQLITE_CORRUPT.
  const int code = _db ? sqlite3_errcode(_db) & 0xff : SQLITE_CANTOPEN;
  return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

void SqlitePreferences::Close() {
  if (_db) sqlite3_close_v2(_db);
  _db = nullptr;
}

void SqlitePreferences::MoveDamagedAside() {
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(_file, ec))) return;  // a dangling link goes aside too
  // Takes the first unused number, so earlier copies are not overwritten: with ".damaged-1"
  // present, the file becomes ".damaged-2".
  for (int n = 1; n < 1000; ++n) {
    std::filesystem::path aside = _file;
    aside += ".damaged-" + std::to_string(n);
    if (std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) continue;
    std::filesystem::rename(_file, aside, ec);
    if (ec) {
      Log::Error("preferences: cannot move the damaged {} aside: {}", _file.string(), ec.message());
      return;
    }
    // SQLite finds these side files by the database's name. Left behind, they would sit beside the
    // new database, and the copy would lose changes still in its log.
    for (const char* suffix : {"-wal", "-shm"}) {
      std::filesystem::path side = _file;
      side += suffix;
      std::filesystem::path sideAside = aside;
      sideAside += suffix;
      if (std::filesystem::exists(std::filesystem::symlink_status(side, ec)))
        std::filesystem::rename(side, sideAside, ec);
    }
    Log::Error("preferences: damaged file kept as {}", aside.string());
    return;
  }
  Log::Error("preferences: cannot move the damaged {} aside: too many damaged copies", _file.string());
}

bool SqlitePreferences::Commit(bool deleteAll, const std::set<std::string>& keys) {
  if (!_db) {
    Files::NoteFailedSave("preferences: " + _file.string() + " is not open");
    return false;
  }
  auto exec = [this](const char* sql) { return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; };
  // Takes the write lock at the start, so a competing writer is met before any row is changed.
  if (!exec("BEGIN IMMEDIATE;")) return false;
  bool ok = true;
  // The wipe shares the transaction with the writes below; if one of those fails, the old rows
  // come back.
  if (deleteAll) ok = exec("DELETE FROM prefs;");
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* del = nullptr;
  ok = ok && sqlite3_prepare_v2(_db, "INSERT OR REPLACE INTO prefs(key, kind, ivalue, fvalue, svalue) VALUES(?,?,?,?,?);",
                                -1, &put, nullptr) == SQLITE_OK;
  ok = ok && sqlite3_prepare_v2(_db, "DELETE FROM prefs WHERE key = ?;", -1, &del, nullptr) == SQLITE_OK;
  for (const std::string& key : keys) {
    if (!ok) break;
    auto it = _values.find(key);
    sqlite3_stmt* st = it == _values.end() ? del : put;
    sqlite3_reset(st);
    // A reset keeps old bindings. Without this, an integer written after a string would carry that
    // string in its svalue column.
    sqlite3_clear_bindings(st);
    sqlite3_bind_text(st, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (it != _values.end()) {
      const Value& v = it->second;
      // The variant index is the stored kind: 0 integer, 1 float, 2 string. LoadAll's switch
      // relies on the same numbers, so reordering the types in Value would misread existing files.
      sqlite3_bind_int(st, 2, static_cast<int>(v.index()));
      if (auto* i = std::get_if<int32_t>(&v)) sqlite3_bind_int(st, 3, *i);
      if (auto* f = std::get_if<float>(&v)) sqlite3_bind_double(st, 4, *f);
      if (auto* s = std::get_if<std::string>(&v))
        sqlite3_bind_text(st, 5, s->c_str(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
    }
    ok = sqlite3_step(st) == SQLITE_DONE;
  }
  // Finalizing null does nothing, so a failed prepare needs no separate path.
  sqlite3_finalize(put);
  sqlite3_finalize(del);
  if (ok && exec("COMMIT;")) return true;
  // The message is read before the rollback, which would replace it with its own result.
  Files::NoteFailedSave("preferences: commit to " + _file.string() + " failed: " + sqlite3_errmsg(_db));
  exec("ROLLBACK;");
  return false;
}

}  // namespace Platform
