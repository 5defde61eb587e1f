#pragma once
// The key/value preferences store of integers, floats and strings. Reads come
// from memory; writes are held until Save() or the end of the frame (the engine
// calls CommitIfDirty), so a killed process loses at most one frame of writes.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace Platform {

class PreferencesStore {
 public:
  using Value = std::variant<int32_t, float, std::string>;
  virtual ~PreferencesStore() = default;

  // The stored keys, found by any string form without making a std::string of it.
  using ValueMap = std::map<std::string, Value, std::less<>>;

  // A key stored with another type answers the default, as if absent. Reads
  // take views: the game reads keys every frame.
  [[nodiscard]] int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0) const;
  [[nodiscard]] std::string GetString(std::string_view key, const std::string& defaultValue = {}) const;
  void SetInt(const std::string& key, int32_t value) { Set(key, value); }
  void SetFloat(const std::string& key, float value) { Set(key, value); }
  void SetString(const std::string& key, std::string value) { Set(key, std::move(value)); }
  [[nodiscard]] bool HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Makes every write so far durable (unless commits are held).
  void Save() { CommitIfDirty(); }
  void CommitIfDirty();
  [[nodiscard]] bool IsDirty() const noexcept { return _deleteAll || !_dirty.empty(); }
  // The key's latest write (or deletion) is durable.
  [[nodiscard]] bool IsCommitted(const std::string& key) const { return !_deleteAll && !_dirty.contains(key); }
  // While held, Save and the end-of-frame commit wait; the first commit after
  // the last release writes everything at once. The store holds commits while
  // the game handles a purchase, so that the grant and the store's record of
  // it become durable in one transaction.
  void HoldCommits() noexcept { ++_holds; }
  void ReleaseCommits() noexcept {
    if (_holds > 0) --_holds;
  }
  [[nodiscard]] const ValueMap& Values() const noexcept { return _values; }

  // The store the game uses; the engine installs one at start-up.
  static PreferencesStore& Current();
  static void SetCurrent(PreferencesStore* store);

 protected:
  // Writes the listed keys (absent from _values means deleted); after a
  // DeleteAll the backend first drops everything.
  virtual bool Commit(bool deleteAll, const std::set<std::string>& keys) = 0;
  ValueMap _values;

 private:
  void Set(const std::string& key, Value v);
  std::set<std::string> _dirty;
  bool _deleteAll = false;
  int _holds = 0;
};

// For tests: nothing leaves memory.
class MemoryPreferences final : public PreferencesStore {
 protected:
  bool Commit(bool, const std::set<std::string>&) override { return true; }
};

// One SQLite file (WAL mode) in the data folder. A damaged file is moved
// aside as "<name>.damaged-<n>" and the store starts empty; one that cannot
// be opened (a full disk, a link in its place) stays where it is and the run
// keeps its progress in memory only.
class SqlitePreferences final : public PreferencesStore {
 public:
  explicit SqlitePreferences(std::filesystem::path file);
  ~SqlitePreferences() override;
  [[nodiscard]] const std::filesystem::path& File() const noexcept { return _file; }
  // True when the last open found a damaged database and started afresh.
  [[nodiscard]] bool RecoveredFromDamage() const noexcept { return _recovered; }

 protected:
  bool Commit(bool deleteAll, const std::set<std::string>& keys) override;

 private:
  bool Open();
  bool LoadAll();
  // After a failed Open or LoadAll: the file itself is bad, not the disk.
  [[nodiscard]] bool LooksDamaged() const;
  void Close();
  void MoveDamagedAside();

  std::filesystem::path _file;
  sqlite3* _db = nullptr;
  bool _recovered = false;
  bool _checkFailed = false;  // the integrity check answered with faults
};

}  // namespace Platform
