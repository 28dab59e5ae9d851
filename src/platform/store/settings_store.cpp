#include "platform/store/settings_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unordered_set>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/content/json_record.h"
#include "platform/content/number_text.h"
#include "platform/scene/user_dirs.h"

namespace rf {

namespace {

// Marks our files, so that another program's database handed to us by mistake is recognised.
constexpr int kApplicationId = 0x52465547;  // "RFUG"
constexpr int kSchemaVersion = 1;
// The `kind` column.
constexpr int kKindInt = 0;
constexpr int kKindFloat = 1;
constexpr int kKindString = 2;
// Load warnings listed one by one before the rest are only counted.
constexpr std::size_t kMaxListedWarnings = 10;

constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
    "PRAGMA application_id = 1380341063;"  // kApplicationId
    "PRAGMA user_version = 1;"             // kSchemaVersion
    "COMMIT;";
static_assert(kApplicationId == 1380341063 && kSchemaVersion == 1, "keep kCreateSchema in step");

// Owns a connection while a file is being checked.
struct Connection {
  sqlite3* db = nullptr;
  ~Connection() {
    if (db != nullptr) sqlite3_close_v2(db);
  }
  sqlite3* Release() { return std::exchange(db, nullptr); }
};

// Owns a prepared statement.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  ~Statement() { sqlite3_finalize(stmt); }
};

enum class OpenStatus { kOk, kDamaged, kFailed };

// How a file is opened: for reading and writing (the normal case), or only read. A file that cannot be
// written (a full disk, a read-only folder) is read with its journal, first as an ordinary reader,
// then, when the journal's shared index is missing and cannot be made, with that index kept in memory
// (the file itself is never written and is not folded on close). Only a file without a journal may be
// read as it lies on disk ("immutable"), and a damaged file being salvaged always is.
enum class OpenMode { kWrite, kReadOnly, kReadPrivateIndex, kAsOnDisk };

// A path as an SQLite "file:" URI with `query`; the characters that URIs reserve are escaped.
std::string FileUri(const std::string& path, const char* query) {
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (c == '?' || c == '#' || c == '%' || c < 0x20 || c == 0x7f) {
      static const char* kHex = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    } else {
      uri += char(c);
    }
  }
  return uri + "?" + query;
}

bool IsBusyCode(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// True when `path` has a write-ahead journal holding commits that the file itself does not.
bool HasJournal(const std::string& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path + "-wal", ec);
  return !ec && size > 0;
}

bool IsDamageCode(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string ErrorOf(sqlite3* db, int rc) {
  std::string text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  if (text.empty()) text = sqlite3_errstr(rc);
  return text;
}

// Runs a statement returning one row and hands its first column to `row`. Returns the SQLite code.
template <class RowFn>
int QueryOne(sqlite3* db, const char* sql, RowFn&& row) {
  Statement s;
  int rc = sqlite3_prepare_v2(db, sql, -1, &s.stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(s.stmt);
  if (rc == SQLITE_ROW) {
    row(s.stmt);
    return SQLITE_OK;
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string ColumnText(sqlite3_stmt* stmt, int col) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
  return text != nullptr ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, col))) : std::string();
}

std::string Quoted(std::string_view key) {
  std::string out = "'";
  out += key;
  out += "'";
  return out;
}

bool PathExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// Renames `from` to `to` unless `to` exists. Sets errno and returns false on failure.
bool RenameNoReplace(const std::string& from, const std::string& to) {
#if defined(__linux__) && defined(RENAME_NOREPLACE)
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
#endif
  // The file system (or the platform) cannot refuse to replace; we checked that `to` is free just before.
  if (PathExists(to)) {
    errno = EEXIST;
    return false;
  }
  return std::rename(from.c_str(), to.c_str()) == 0;
}

// Moves a damaged store and its journal files to the first free `<path>.corrupt-<N>`.
bool MoveAside(const std::string& path, std::string* aside, std::string* error) {
  static constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};
  for (int n = 1; n < 100000; ++n) {
    const std::string target = path + ".corrupt-" + std::to_string(n);
    bool taken = PathExists(target);
    for (const char* side : kSideFiles) taken = taken || PathExists(target + side);
    if (taken) continue;
    if (!RenameNoReplace(path, target)) {
      if (errno == EEXIST) continue;
      *error = std::strerror(errno);
      return false;
    }
    // The journal files belong to the damaged file; a fresh store must not replay them.
    for (const char* side : kSideFiles) {
      if (PathExists(path + side) && !RenameNoReplace(path + side, target + side)) {
        *error = "moved the file to " + target + " but not its journal " + path + side + ": " + std::strerror(errno);
        return false;
      }
    }
    *aside = target;
    return true;
  }
  *error = "no free name of the form " + path + ".corrupt-<N>";
  return false;
}

}  // namespace

struct SettingsStore::Statements {
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* rollback = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* erase = nullptr;
  sqlite3_stmt* erase_all = nullptr;
  ~Statements() {
    for (sqlite3_stmt* s : {begin, commit, rollback, upsert, erase, erase_all}) sqlite3_finalize(s);
  }
  int Prepare(sqlite3* db) {
    const std::pair<sqlite3_stmt**, const char*> all[] = {
        {&begin, "BEGIN IMMEDIATE"},
        {&commit, "COMMIT"},
        {&rollback, "ROLLBACK"},
        {&upsert, "INSERT OR REPLACE INTO settings(key, kind, value) VALUES(?1, ?2, ?3)"},
        {&erase, "DELETE FROM settings WHERE key = ?1"},
        {&erase_all, "DELETE FROM settings"},
    };
    for (const auto& [slot, sql] : all) {
      const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr);
      if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
  }
};

// Opening and checking a file; a friend so that it can fill a store.
struct SettingsStoreOpener {
  struct Attempt {
    OpenStatus status = OpenStatus::kFailed;
    std::string reason;
    int code = SQLITE_OK;  // the SQLite result behind a failure
    std::vector<std::string> warnings;
    std::unique_ptr<SettingsStore> store;
  };

  static Attempt Fail(sqlite3* db, int rc, std::string what) {
    Attempt a;
    a.status = IsDamageCode(rc) ? OpenStatus::kDamaged : OpenStatus::kFailed;
    a.code = rc;
    a.reason = std::move(what) + ": " + ErrorOf(db, rc);
    return a;
  }

  static Attempt Damaged(std::string reason) {
    Attempt a;
    a.status = OpenStatus::kDamaged;
    a.reason = std::move(reason);
    return a;
  }

  // Reads one row of the settings table into `key`/`value`. False (and a warning in `*why`) for a row
  // that holds no valid setting.
  static bool DecodeRow(sqlite3_stmt* stmt, std::string& key, SettingsStore::Value& value, std::string* why) {
    if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT) {
      *why = "a row whose key is not text was skipped";
      return false;
    }
    key = ColumnText(stmt, 0);
    const int kind = sqlite3_column_int(stmt, 1);
    const int type = sqlite3_column_type(stmt, 2);
    if (kind == kKindInt && type == SQLITE_INTEGER) {
      const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
      if (v >= INT_MIN && v <= INT_MAX) {
        value = static_cast<int>(v);
        return true;
      }
    } else if (kind == kKindFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER || type == SQLITE_NULL)) {
      // NULL is how SQLite keeps a NaN.
      const double d = type == SQLITE_NULL ? std::nan("") : sqlite3_column_double(stmt, 2);
      const float f = static_cast<float>(d);
      if (!std::isinf(f) || std::isinf(d)) {
        value = f;
        return true;
      }
    } else if (kind == kKindString && type == SQLITE_TEXT) {
      value = ColumnText(stmt, 2);
      return true;
    }
    *why = "key " + Quoted(key) + " holds a value that is not a valid " +
           (kind == kKindInt ? "int" : kind == kKindFloat ? "float" : kind == kKindString ? "string" : "setting") +
           "; it was skipped";
    return false;
  }

  static sqlite3* OpenConnection(const std::string& path, OpenMode mode, int* rc) {
    sqlite3* db = nullptr;
    if (mode == OpenMode::kWrite) {
      *rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr);
    } else if (mode == OpenMode::kReadOnly) {
      *rc = sqlite3_open_v2(FileUri(path, "mode=ro").c_str(), &db,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    } else if (mode == OpenMode::kReadPrivateIndex) {
      // In exclusive locking mode the journal's index lives in this process's memory, so a journal
      // whose "-shm" file is gone can be read on a disk with no room to make it again. Nothing is
      // written: the connection only reads, and closing it must not fold the journal into the file.
      *rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
      if (*rc == SQLITE_OK) {
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        *rc = sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
      }
    } else {
      // immutable: no locks, no journal files, nothing written; we hold the game's own lock anyway.
      *rc = sqlite3_open_v2(FileUri(path, "immutable=1").c_str(), &db,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    }
    if (db != nullptr) sqlite3_extended_result_codes(db, 1);
    return db;
  }

  // Reads a file that cannot be written, with its journal (see OpenMode). A file with a journal that
  // none of the journal-aware ways can read is not loaded: its values as they lie on disk would be
  // older than its last commit, and saving on top of them would mix two games.
  static Attempt TryRead(const std::string& path) {
    Attempt read;
    for (OpenMode mode : {OpenMode::kReadOnly, OpenMode::kReadPrivateIndex, OpenMode::kAsOnDisk}) {
      if (mode == OpenMode::kAsOnDisk && HasJournal(path)) break;
      read = TryOpen(path, mode);
      if (read.status != OpenStatus::kFailed) break;
    }
    return read;
  }

  static Attempt TryOpen(const std::string& path, OpenMode mode = OpenMode::kWrite) {
    Connection conn;
    int rc = SQLITE_OK;
    conn.db = OpenConnection(path, mode, &rc);
    if (rc != SQLITE_OK) return Fail(conn.db, rc, "cannot open the file");
    sqlite3* db = conn.db;
    // A lock held by another program fails at once: the frame never waits for it (the commit is
    // retried on the next frame).
    sqlite3_busy_timeout(db, 0);

    // Reading the header and every page tells garbage and damaged files from sound ones.
    std::string check;
    rc = QueryOne(db, "PRAGMA quick_check", [&](sqlite3_stmt* s) { check = ColumnText(s, 0); });
    if (rc != SQLITE_OK) return Fail(db, rc, "cannot read it");
    if (check != "ok") return Damaged("its integrity check failed: " + check);

    int app_id = 0, version = 0, objects = 0;
    rc = QueryOne(db, "PRAGMA application_id", [&](sqlite3_stmt* s) { app_id = sqlite3_column_int(s, 0); });
    if (rc == SQLITE_OK)
      rc = QueryOne(db, "PRAGMA user_version", [&](sqlite3_stmt* s) { version = sqlite3_column_int(s, 0); });
    if (rc == SQLITE_OK)
      rc = QueryOne(db, "SELECT count(*) FROM sqlite_schema", [&](sqlite3_stmt* s) { objects = sqlite3_column_int(s, 0); });
    if (rc != SQLITE_OK) return Fail(db, rc, "cannot read its schema");
    const bool fresh = objects == 0 && app_id == 0;
    if (!fresh && app_id != kApplicationId) return Damaged("it is a database of another program, not a settings store");
    if (version > kSchemaVersion) {
      Attempt a;
      a.reason = "it was written by a newer version of the game (schema " + std::to_string(version) +
                 "); it was left untouched";
      return a;
    }

    // Nothing may write to the file before it is known to be ours: a damaged one is kept as it was.
    if (!fresh) {
      Statement probe;
      rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM settings", -1, &probe.stmt, nullptr);
      if ((rc & 0xff) == SQLITE_ERROR) return Damaged("its settings table is missing or malformed: " + ErrorOf(db, rc));
      if (rc != SQLITE_OK) return Fail(db, rc, "cannot read its settings");
    }

    // The values are read before anything is written, so that a file that cannot be written (a full
    // disk) still loads.
    auto store = std::unique_ptr<SettingsStore>(new SettingsStore());
    Attempt a;
    if (!fresh) {
      Statement select;
      rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM settings", -1, &select.stmt, nullptr);
      if (rc != SQLITE_OK) return Fail(db, rc, "cannot read its settings");
      std::size_t skipped = 0;
      std::string key, why;
      SettingsStore::Value value;
      while ((rc = sqlite3_step(select.stmt)) == SQLITE_ROW) {
        if (DecodeRow(select.stmt, key, value, &why)) {
          store->values_.insert_or_assign(std::move(key), std::move(value));
        } else if (++skipped <= kMaxListedWarnings) {
          a.warnings.push_back(why);
        }
      }
      if (rc != SQLITE_DONE) return Fail(db, rc, "cannot read its settings");
      if (skipped > kMaxListedWarnings)
        a.warnings.push_back(std::to_string(skipped - kMaxListedWarnings) + " more rows were skipped");
    }
    if (mode != OpenMode::kWrite) {
      if (fresh) return Fail(db, SQLITE_CANTOPEN, "it cannot be created");
      store->path_ = path;
      a.status = OpenStatus::kOk;
      a.store = std::move(store);
      return a;  // the connection closes: the values are all in memory
    }

    std::string mode_name;
    rc = QueryOne(db, "PRAGMA journal_mode = WAL", [&](sqlite3_stmt* s) { mode_name = ColumnText(s, 0); });
    if (rc != SQLITE_OK) return Fail(db, rc, "cannot switch it to the WAL journal");
    if (mode_name != "wal") return Fail(db, SQLITE_READONLY, "cannot switch it to the WAL journal");
    // In WAL mode NORMAL never leaves a half-written commit; only the last commits before a power cut
    // may be lost, which a per-frame store can afford. A short journal leaves room on a nearly full disk.
    rc = sqlite3_exec(db, "PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 64; PRAGMA journal_size_limit = 524288",
                      nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && fresh) rc = sqlite3_exec(db, kCreateSchema, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(db, rc, "cannot set it up");

    store->stmts_ = std::make_unique<SettingsStore::Statements>();
    rc = store->stmts_->Prepare(db);
    if (rc != SQLITE_OK) return Fail(db, rc, "cannot prepare its statements");
    store->path_ = path;
    store->db_ = conn.Release();
    a.status = OpenStatus::kOk;
    a.store = std::move(store);
    return a;
  }

  // Every row of a damaged file that can still be read: a scan from each end of the key order (each
  // stops at the first damaged page it meets) and a look-up of each of `keys`.
  static std::vector<std::pair<std::string, SettingsStore::Value>> Salvage(const std::string& path,
                                                                             const std::vector<std::string>& keys) {
    std::vector<std::pair<std::string, SettingsStore::Value>> out;
    std::unordered_set<std::string> seen;
    Connection conn;
    int rc = SQLITE_OK;
    conn.db = OpenConnection(path, OpenMode::kAsOnDisk, &rc);
    if (rc != SQLITE_OK) return out;
    auto take = [&](sqlite3_stmt* stmt) {
      std::string key, why;
      SettingsStore::Value value;
      if (DecodeRow(stmt, key, value, &why) && seen.insert(key).second) out.emplace_back(std::move(key), std::move(value));
    };
    for (const char* sql : {"SELECT key, kind, value FROM settings ORDER BY key",
                            "SELECT key, kind, value FROM settings ORDER BY key DESC"}) {
      Statement scan;
      if (sqlite3_prepare_v2(conn.db, sql, -1, &scan.stmt, nullptr) != SQLITE_OK) continue;
      while (sqlite3_step(scan.stmt) == SQLITE_ROW) take(scan.stmt);
    }
    Statement one;
    if (sqlite3_prepare_v2(conn.db, "SELECT key, kind, value FROM settings WHERE key = ?1", -1, &one.stmt, nullptr) ==
        SQLITE_OK) {
      for (const std::string& key : keys) {
        if (seen.count(key) != 0) continue;
        sqlite3_bind_text64(one.stmt, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        if (sqlite3_step(one.stmt) == SQLITE_ROW) take(one.stmt);
        sqlite3_reset(one.stmt);
      }
    }
    return out;
  }

  // Takes the exclusive lock on the store file itself (creating it when missing), so that every path
  // to one file — a hard link, a symbolic link, another spelling — meets the same lock. Returns the
  // descriptor, -1 when the file can be neither opened nor created, or -2 when another store holds
  // the lock. The descriptor stays open until the store's connection is closed: closing another
  // descriptor of the file would drop the locks SQLite holds on it.
  static int Lock(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);  // a read-only file still loads
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      ::close(fd);
      return error == EWOULDBLOCK ? -2 : -1;
    }
    return fd;
  }
};

SettingsStore::SettingsStore() = default;

SettingsStore::~SettingsStore() {
  if (HasPendingChanges() && !readOnly_ && !path_.empty()) Commit(nullptr);
  stmts_.reset();
  if (db_ != nullptr) sqlite3_close_v2(db_);
  if (lockFd_ >= 0) ::close(lockFd_);  // after the file is closed: the lock outlives every write
}

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::string& given, std::string* message,
                                                   const OpenOptions& options, OpenInfo* info) {
  std::string scratch;
  std::string& msg = message != nullptr ? *message : scratch;
  OpenInfo scratchInfo;
  OpenInfo& said = info != nullptr ? *info : scratchInfo;
  said = OpenInfo{};
  msg.clear();
  if (given.empty()) {
    msg = "settings store: no file name was given";
    return nullptr;
  }
  namespace fs = std::filesystem;
  std::error_code ec;
  // A symbolic link stands for the file it leads to: the journal, the lock and a damaged copy moved
  // aside all belong beside that file, where every other path to it finds them.
  std::string path = given;
  if (fs::is_symlink(given, ec)) {
    const fs::path target = fs::weakly_canonical(given, ec);
    if (!ec) path = target.string();
  }
  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty() && !fs::is_directory(parent, ec)) {
    fs::create_directories(parent, ec);
    if (ec) {
      msg = "settings store " + path + ": cannot create its folder " + parent.string() + ": " + ec.message();
      return nullptr;
    }
  }
  if (fs::is_directory(path, ec)) {
    msg = "settings store " + path + ": it is a folder, not a file";
    return nullptr;
  }

  // One process at a time: two copies of the game writing one store would mix their games.
  int lockFd = SettingsStoreOpener::Lock(path);
  if (lockFd == -2) {
    said.inUse = true;
    msg = "settings store " + path + " is in use by another copy of the game; close it first";
    return nullptr;
  }
  auto adopt = [&](std::unique_ptr<SettingsStore> store) {
    store->lockFd_ = lockFd;
    return store;
  };
  auto fail = [&](std::string text) -> std::unique_ptr<SettingsStore> {
    if (lockFd >= 0) ::close(lockFd);
    msg = std::move(text);
    return nullptr;
  };

  SettingsStoreOpener::Attempt first = SettingsStoreOpener::TryOpen(path);
  if (first.status == OpenStatus::kFailed && PathExists(path)) {
    // The file may still be readable although it cannot be written: a read-only file or folder, a
    // disk too full for the journal, or another program holding it. The player's game loads; saving
    // waits or is off, and says so.
    SettingsStoreOpener::Attempt read = SettingsStoreOpener::TryRead(path);
    if (read.status == OpenStatus::kOk) {
      const bool folderWritable = ::access(parent.empty() ? "." : parent.c_str(), W_OK) == 0;
      const bool fileWritable = ::access(path.c_str(), W_OK) == 0;
      std::unique_ptr<SettingsStore> store = adopt(std::move(read.store));
      if (!folderWritable || !fileWritable || lockFd == -1) {
        store->readOnly_ = true;
        said.readOnly = true;
        msg = "settings store " + path + (fileWritable ? ": its folder " + (parent.empty() ? std::string(".") : parent.string()) + " is read-only"
                                                       : " is read-only") +
              "; your progress will not be saved";
      } else if (IsBusyCode(first.code)) {
        said.waiting = said.busy = true;
        msg = "settings store " + path + " is locked by another program (" + first.reason +
              "); your progress is kept and saved as soon as that program lets go of it";
      } else {
        said.waiting = true;
        msg = "settings store " + path + " was read but cannot be written (" + first.reason +
              "); your progress is kept and saved as soon as the file can be written";
      }
      return store;
    }
  }
  if (first.status == OpenStatus::kFailed) {
    said.busy = IsBusyCode(first.code);
    return fail("settings store " + path + (said.busy ? " is locked by another program: " : ": ") + first.reason);
  }
  if (first.status == OpenStatus::kOk) {
    for (const std::string& w : first.warnings) {
      if (!msg.empty()) msg += "\n";
      msg += "settings store " + path + ": " + w;
    }
    return adopt(std::move(first.store));
  }

  // Damaged: what can still be read goes into the new store; the file itself is kept aside.
  said.damaged = true;
  auto salvaged = SettingsStoreOpener::Salvage(path, options.salvageKeys);
  std::string aside, error;
  if (!MoveAside(path, &aside, &error))
    return fail("settings store " + path + " is damaged (" + first.reason + ") and could not be moved aside (" + error +
                "); it was left untouched");
  said.aside = aside;
  // The lock held so far is the damaged file's; the new file at `path` takes its own.
  const int newLockFd = SettingsStoreOpener::Lock(path);
  if (lockFd >= 0) ::close(lockFd);
  lockFd = newLockFd;
  if (lockFd == -2) {
    said.inUse = true;
    lockFd = -1;
    return fail("settings store " + path + " was damaged and moved to " + aside +
                "; meanwhile another copy of the game started a new store there; close it first");
  }
  SettingsStoreOpener::Attempt second = SettingsStoreOpener::TryOpen(path);
  if (second.status != OpenStatus::kOk)
    return fail("settings store " + path + " was damaged (" + first.reason + ") and was moved to " + aside +
                ", but a new store cannot be created there: " + second.reason);
  std::unique_ptr<SettingsStore> store = adopt(std::move(second.store));
  for (auto& [key, value] : salvaged) store->Put(key, std::move(value));
  said.salvagedKeys = salvaged.size();
  std::string commitError;
  const bool kept = salvaged.empty() || store->Commit(&commitError);
  msg = "settings store " + path + " was damaged (" + first.reason + "); it was moved to " + aside + " and " +
        (salvaged.empty() ? std::string("an empty store was started")
                          : "a new store was started with the " + std::to_string(salvaged.size()) +
                                " settings that could still be read" +
                                (kept ? std::string() : " (not saved yet: " + commitError + ")"));
  return store;
}

std::unique_ptr<SettingsStore> SettingsStore::InMemory() { return std::unique_ptr<SettingsStore>(new SettingsStore()); }

std::string SettingsStore::DefaultPath() { return UserFolder(UserDir::kData) + "/settings.db"; }

// ---- reads ----

int SettingsStore::GetInt(std::string_view key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const int* v = std::get_if<int>(&it->second);
  return v != nullptr ? *v : def;
}

float SettingsStore::GetFloat(std::string_view key, float def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const float* v = std::get_if<float>(&it->second);
  return v != nullptr ? *v : def;
}

const std::string* SettingsStore::FindString(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return nullptr;
  return std::get_if<std::string>(&it->second);
}

std::string SettingsStore::GetString(std::string_view key, std::string_view def) const {
  const std::string* v = FindString(key);
  return v != nullptr ? *v : std::string(def);
}

bool SettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::optional<SettingType> SettingsStore::TypeOf(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return static_cast<SettingType>(it->second.index());
}

// ---- writes ----

void SettingsStore::MarkDirty(std::string_view key) {
  if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

void SettingsStore::Put(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    const Value& old = it->second;
    bool same = old.index() == value.index();
    if (same) {
      if (const float* f = std::get_if<float>(&value))
        same = std::memcmp(f, &std::get<float>(old), sizeof(float)) == 0;  // bit for bit: -0, NaN
      else
        same = old == value;
    }
    if (same) return;
    it->second = std::move(value);
  }
  MarkDirty(key);
}

void SettingsStore::SetInt(std::string_view key, int value) { Put(key, Value(std::in_place_type<int>, value)); }

void SettingsStore::SetFloat(std::string_view key, float value) { Put(key, Value(std::in_place_type<float>, value)); }

void SettingsStore::SetString(std::string_view key, std::string_view value) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (auto* s = std::get_if<std::string>(&it->second)) {
      if (*s == value) return;
      s->assign(value);  // reuses the buffer
      MarkDirty(key);
      return;
    }
  }
  Put(key, Value(std::in_place_type<std::string>, value));
}

void SettingsStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  MarkDirty(key);
}

void SettingsStore::DeleteAll() {
  values_.clear();
  dirty_.clear();
  cleared_ = true;
}

// ---- commit ----

bool SettingsStore::Step(sqlite3_stmt* stmt, std::string* message) {
  ++statements_run_;
  const int rc = sqlite3_step(stmt);
  if (rc == SQLITE_DONE || rc == SQLITE_ROW) {
    sqlite3_reset(stmt);
    return true;
  }
  if (message != nullptr) *message = "settings store " + path_ + ": cannot save: " + ErrorOf(db_, rc);
  sqlite3_reset(stmt);
  return false;
}

bool SettingsStore::Reconnect(std::string* message) {
  SettingsStoreOpener::Attempt again = SettingsStoreOpener::TryOpen(path_);
  if (again.status != OpenStatus::kOk) {
    if (message != nullptr)
      *message = "settings store " + path_ + ": cannot save: " + again.reason + "; your progress is kept until it can";
    return false;
  }
  // The file holds what this store read from it (nobody else may write it while we hold the lock);
  // what changed since is still listed as pending.
  stmts_ = std::move(again.store->stmts_);
  db_ = std::exchange(again.store->db_, nullptr);
  return true;
}

void SettingsStore::BindRow(sqlite3_stmt* stmt, const std::string& key, const Value& v) {
  sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (const int* i = std::get_if<int>(&v)) {
    sqlite3_bind_int(stmt, 2, kKindInt);
    sqlite3_bind_int(stmt, 3, *i);
  } else if (const float* f = std::get_if<float>(&v)) {
    sqlite3_bind_int(stmt, 2, kKindFloat);
    sqlite3_bind_double(stmt, 3, static_cast<double>(*f));  // exact; a NaN is kept as NULL
  } else {
    const std::string& str = std::get<std::string>(v);
    sqlite3_bind_int(stmt, 2, kKindString);
    sqlite3_bind_text64(stmt, 3, str.data(), str.size(), SQLITE_STATIC, SQLITE_UTF8);
  }
}

bool SettingsStore::WriteChanges(std::string* message, int* code) {
  Statements& s = *stmts_;
  auto step = [&](sqlite3_stmt* stmt) {
    const bool ok = Step(stmt, message);
    if (!ok) *code = sqlite3_extended_errcode(db_);
    return ok;
  };
  bool ok = step(s.begin);
  if (ok && cleared_) ok = step(s.erase_all);
  for (auto key = dirty_.begin(); ok && key != dirty_.end(); ++key) {
    auto it = values_.find(*key);
    if (it == values_.end()) {
      sqlite3_bind_text64(s.erase, 1, key->data(), key->size(), SQLITE_STATIC, SQLITE_UTF8);
      ok = step(s.erase);
      continue;
    }
    BindRow(s.upsert, *key, it->second);
    ok = step(s.upsert);
  }
  if (ok) ok = step(s.commit);
  sqlite3_clear_bindings(s.upsert);
  sqlite3_clear_bindings(s.erase);
  if (!ok && sqlite3_get_autocommit(db_) == 0) Step(s.rollback, nullptr);
  return ok;
}

bool SettingsStore::Commit(std::string* message) {
  if (!HasPendingChanges()) return true;
  if (path_.empty()) {  // in memory only
    dirty_.clear();
    cleared_ = false;
    return true;
  }
  if (readOnly_) {
    if (message != nullptr) *message = "settings store " + path_ + " is read-only; your progress is not being saved";
    return false;
  }
  if (db_ == nullptr && !Reconnect(message)) return false;
  int code = SQLITE_OK;
  bool ok = WriteChanges(message, &code);
  if (!ok && (code & 0xff) == SQLITE_FULL) {
    // The journal may hold most of what is left of the disk: fold it into the file, empty it, and try
    // once more.
    sqlite3_exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    ok = WriteChanges(message, &code);
  }
  if (!ok) return false;
  dirty_.clear();
  cleared_ = false;
  return true;
}

// ---- copy ----

bool SettingsStore::WriteCopy(std::string* where, std::string* error) const {
  std::string scratch;
  std::string& why = error != nullptr ? *error : scratch;
  if (path_.empty()) {
    why = "the settings store lives in memory only";
    return false;
  }
  std::string target;
  for (int n = 1; n < 100000 && target.empty(); ++n) {
    const std::string name = path_ + ".backup-" + std::to_string(n);
    if (!PathExists(name) && !PathExists(name + "-journal")) target = name;
  }
  if (target.empty()) {
    why = "no free name of the form " + path_ + ".backup-<N>";
    return false;
  }
  Connection conn;
  int rc = sqlite3_open_v2(target.c_str(), &conn.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  // One transaction: the copy holds every key or, when it fails, is removed.
  if (rc == SQLITE_OK) rc = sqlite3_exec(conn.db, kCreateSchema, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(conn.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  Statement insert;
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v2(conn.db, "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3)", -1, &insert.stmt,
                            nullptr);
  for (auto it = values_.begin(); rc == SQLITE_OK && it != values_.end(); ++it) {
    BindRow(insert.stmt, it->first, it->second);
    rc = sqlite3_step(insert.stmt);
    rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
    sqlite3_reset(insert.stmt);
  }
  if (rc == SQLITE_OK) rc = sqlite3_exec(conn.db, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    why = "cannot write a copy of settings store " + path_ + " to " + target + ": " + ErrorOf(conn.db, rc);
    sqlite3_finalize(std::exchange(insert.stmt, nullptr));
    sqlite3_close_v2(conn.Release());
    std::error_code ec;
    std::filesystem::remove(target, ec);
    std::filesystem::remove(target + "-journal", ec);
    return false;
  }
  if (where != nullptr) *where = target;
  return true;
}

// ---- dump ----

nlohmann::ordered_json SettingsStore::Dump() const {
  std::vector<const ValueMap::value_type*> entries;
  entries.reserve(values_.size());
  for (const auto& e : values_) entries.push_back(&e);
  std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto* e : entries) {
    const Value& v = e->second;
    if (const int* i = std::get_if<int>(&v)) {
      out[e->first] = *i;
    } else if (const float* f = std::get_if<float>(&v)) {
      if (!std::isfinite(*f)) {
        out[e->first] = nullptr;
      } else {
        // The double nearest the float's shortest decimal form prints as that form.
        const std::string text = json::FormatFloat(*f);
        double d = 0.0;
        number_text::Parse(text.data(), text.data() + text.size(), d);
        out[e->first] = d;
      }
    } else {
      out[e->first] = std::get<std::string>(v);
    }
  }
  return out;
}

}  // namespace rf
