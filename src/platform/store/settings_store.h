#pragma once
// Persistent settings store: a flat set of keys, each holding one int, float or string.
//
// Reads come from an in-memory table, so they cost a hash look-up and never allocate. Writes change the
// table at once and are remembered; Commit() writes everything changed since the last commit to an SQLite
// file (WAL journal) in one transaction, so the file always holds the state of some commit and never a
// half-written one. The engine commits once per frame and at exit.
//
// All functions must be called from the main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

struct sqlite3;
struct sqlite3_stmt;

namespace rf {

/// The type a key holds: the type of its last write.
enum class SettingType { kInt, kFloat, kString };

class SettingsStore {
 public:
  /// Opens the store file at `path`, creating it and its parent folders when missing.
  /// A file that is not a valid database, or not a settings store, is renamed to `<path>.corrupt-<N>`
  /// (the first free N from 1; an existing file is never overwritten, nothing is deleted) and an empty
  /// store is created in its place. Rows holding values of an unexpected kind are skipped.
  /// Anything worth telling the player or the log (the reason, the file, where it was moved) is put in
  /// `*message`, which is cleared otherwise; `message` may be null.
  /// Returns null when no store can be kept at `path` at all (unwritable folder, a directory in the way,
  /// the file locked by another process, ...); the caller may then go on with InMemory().
  ///
  /// A store file belongs to one process at a time: Open takes an exclusive lock on the file itself for
  /// the life of the store, and a second Open of the same file (from this process or another copy of
  /// the game, by any path: a hard or symbolic link, another spelling) returns null with
  /// `info->inUse` set. A symbolic link is followed: the journal and a damaged copy sit beside the
  /// file it leads to.
  /// A file that can be read but not written (read-only file or folder, or a disk with no room for the
  /// journal) still loads: its values are served from memory and `info->readOnly` or `info->waiting`
  /// says why they are not saved yet. A damaged file is salvaged: every row that can still be read
  /// (by a scan from each end and by looking up `options.salvageKeys` one by one) is carried into the
  /// new store, and `info->salvagedKeys` counts them.
  struct OpenOptions {
    std::vector<std::string> salvageKeys;
  };
  struct OpenInfo {
    bool inUse = false;        // another store holds the lock: nothing was opened
    bool readOnly = false;     // the file or its folder cannot be written: progress is not saved
    bool waiting = false;      // the file could only be read (disk full?); saving starts when it can
    bool busy = false;         // another program holds the file's write lock (with `waiting`: it was read)
    bool damaged = false;      // the file was damaged and moved aside
    std::size_t salvagedKeys = 0;
    std::string aside;         // where the damaged file was moved (with `damaged`)
  };
  static std::unique_ptr<SettingsStore> Open(const std::string& path, std::string* message,
                                             const OpenOptions& options = {}, OpenInfo* info = nullptr);

  /// A store that lives only in memory; Commit() only forgets the list of changes. For tests and for
  /// running on when no file can be opened.
  static std::unique_ptr<SettingsStore> InMemory();

  /// Default file: settings.db in the program's data folder, UserFolder(UserDir::kData):
  /// `$XDG_DATA_HOME/<program name>/` when that variable holds an absolute path, else
  /// `$HOME/.local/share/<program name>/` (home from the password database when HOME is unset).
  static std::string DefaultPath();

  /// Commits what is still pending (best effort; a failure cannot be reported here) and closes the file.
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  /// The int under `key`, or `def` when the key is absent or holds another type.
  int GetInt(std::string_view key, int def = 0) const;
  /// The float under `key`, or `def` when the key is absent or holds another type.
  float GetFloat(std::string_view key, float def = 0.0f) const;
  /// A copy of the string under `key`, or `def` when the key is absent or holds another type.
  std::string GetString(std::string_view key, std::string_view def = "") const;
  /// The string under `key` without copying, or null when absent or of another type. The pointer stays
  /// valid until the key is next written or deleted.
  const std::string* FindString(std::string_view key) const;
  /// True when `key` holds a value of any type.
  bool HasKey(std::string_view key) const;
  /// The type `key` holds, or nothing when absent.
  std::optional<SettingType> TypeOf(std::string_view key) const;
  /// Number of keys held.
  std::size_t Size() const { return values_.size(); }

  /// Writes `value` under `key`, replacing a value of any type. Writing the value already held (same
  /// type, same bits) is not a change and commits nothing.
  void SetInt(std::string_view key, int value);
  /// As SetInt. Floats are kept bit for bit, so they read back exactly after a reopen; a NaN is kept
  /// as a NaN.
  void SetFloat(std::string_view key, float value);
  /// As SetInt.
  void SetString(std::string_view key, std::string_view value);
  /// Removes `key`; nothing happens when it is absent.
  void DeleteKey(std::string_view key);
  /// Removes every key.
  void DeleteAll();

  /// Writes every change since the last successful commit (writes, deletes, delete-all) in one
  /// transaction. With nothing changed no SQL runs. Never waits for a lock another process holds: a
  /// busy file fails at once. On failure the transaction is rolled back, the changes stay pending for
  /// the next commit, false is returned and the reason (naming the file) is put in `*message` when
  /// given. A full disk is met by emptying the journal and trying once more; a store that could only
  /// be read at open tries to become writable again on every call.
  bool Commit(std::string* message = nullptr);
  /// True when changes are kept in memory only: the file is read-only, or not yet writable.
  bool savingSuspended() const { return readOnly_ || (db_ == nullptr && !path_.empty()); }
  /// True when the file or its folder cannot be written at all.
  bool readOnly() const { return readOnly_; }
  /// True when there are changes that Commit() would write.
  bool HasPendingChanges() const { return cleared_ || !dirty_.empty(); }

  /// The whole store as one JSON object, keys sorted by byte order: ints as integers, floats as numbers
  /// in their shortest form (0.1f shows as 0.1), strings as strings. NaN and infinities show as null.
  nlohmann::ordered_json Dump() const;

  /// Writes every key held now (pending changes included) into a new store file beside this one, the
  /// first free `<path>.backup-<N>` (N from 1; nothing is overwritten), which opens like any store
  /// (`--save` it to play from it). Puts the new file's name in `*where`. False, with the reason in
  /// `*error`, for a store in memory only or when the copy cannot be written (nothing is left behind).
  bool WriteCopy(std::string* where, std::string* error) const;

  /// The file this store was opened from; empty for InMemory().
  const std::string& path() const { return path_; }
  /// Number of SQL statements this store has run since it was opened (for tests and benchmarks).
  std::uint64_t sql_statements_run() const { return statements_run_; }

 private:
  struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  using Value = std::variant<int, float, std::string>;
  using ValueMap = std::unordered_map<std::string, Value, StringHash, std::equal_to<>>;
  using KeySet = std::unordered_set<std::string, StringHash, std::equal_to<>>;
  struct Statements;

  SettingsStore();
  void Put(std::string_view key, Value value);
  void MarkDirty(std::string_view key);
  bool Step(sqlite3_stmt* stmt, std::string* message);
  bool WriteChanges(std::string* message, int* code);
  // Binds key, kind and value to ?1, ?2, ?3 (the buffers must outlive the step).
  static void BindRow(sqlite3_stmt* stmt, const std::string& key, const Value& v);
  bool Reconnect(std::string* message);

  std::string path_;
  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> stmts_;
  ValueMap values_;
  KeySet dirty_;          // keys written or deleted since the last commit
  bool cleared_ = false;  // DeleteAll() since the last commit
  std::uint64_t statements_run_ = 0;
  int lockFd_ = -1;        // holds the exclusive lock on the file itself
  bool readOnly_ = false;  // the file cannot be written: commits keep everything pending

  friend struct SettingsStoreOpener;
};

}  // namespace rf
