/*
 * Tests the settings store from plain values to damaged files and unusable paths. The file tests
 * share a fixture that gives each test its own directory; the usual path is to write through one
 * store, close it, reopen the file and compare, so that the file is checked and not just memory.
 * RawSql, WriteFile and second SQLite connections act on the file behind the store's back. The
 * tests that need no file use an in-memory store, or set environment variables and restore them.
 */
#include "platform/store/settings_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

namespace rf {
namespace {

namespace fs = std::filesystem;

// Returns the raw bytes, NULs included. A file that cannot be opened gives an empty string, so a
// comparison of two results means little unless one is known not to be empty.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Replaces whatever the file held. The folder must exist already, because ofstream does not create
// it.
void WriteFile(const fs::path& p, std::string_view bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs SQL on a store file through a connection of its own, as another program would.
void RawSql(const fs::path& p, const char* sql) {
  sqlite3* db = nullptr;
  // A failed ASSERT leaves this helper but not the test that called it.
  ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  // sqlite3_exec allocates the message on an error and leaves null otherwise; sqlite3_free accepts
  // both.
  sqlite3_free(err);
  sqlite3_close(db);
}

// Compares bytes because == would call a NaN different from itself and -0.0 the same as 0.0.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class SettingsStoreFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/refugio-store-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    // The "save" folder is not created here, so the first Open has to make it. Tests that put a
    // file there by hand create the folder themselves.
    path_ = (dir_ / "save" / "settings.db").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Opens path_ and expects a clean open with no message.
  std::unique_ptr<SettingsStore> OpenClean() {
    // Starts with text so that the check for an empty message proves Open clears it. The checks
    // here are EXPECTs, as ASSERT cannot be used in a function that returns a value; callers
    // therefore test the pointer for null.
    std::string message = "stale";
    auto store = SettingsStore::Open(path_, &message);
    EXPECT_NE(store, nullptr) << message;
    EXPECT_EQ(message, "");
    return store;
  }

  fs::path dir_;
  std::string path_;
};

// ---- values ----

TEST_F(SettingsStoreFileTest, ValuesOfEachTypeRoundTripExactlyAcrossReopen) {
  const std::pair<const char*, int> ints[] = {{"zero", 0}, {"neg", -1}, {"min", INT_MIN}, {"max", INT_MAX}};
  // The cases where a detour through text or a plain comparison would go wrong: 0.1f has no exact
  // decimal form, 1e-45f becomes the smallest denormal, and -0.0f and NaN need SameBits to be told
  // apart.
  const std::pair<const char*, float> floats[] = {
      {"tenth", 0.1f},         {"third", 1.0f / 3.0f},   {"half", 37.5f},
      {"negzero", -0.0f},      {"tiny", 1e-45f},         {"huge", FLT_MAX},
      {"inf", INFINITY},       {"nan", std::nanf("")},   {"hundred", 100.0f}};
  // "nul" passes its length, since the string constructor would otherwise stop at the first NUL
  // and keep just "a". "quote" would end the literal early if values were pasted into the SQL
  // text.
  const std::pair<const char*, std::string> strings[] = {
      {"empty", ""},
      {"utf8", "Ni\xC3\xB1o \xE5\xA5\xBD"},
      {"nul", std::string("a\0b", 3)},
      {"quote", "'); DROP TABLE settings; --"},
      {"doc", std::string(200000, 'x')}};
  {
    auto store = OpenClean();
    ASSERT_NE(store, nullptr);
    for (auto [k, v] : ints) store->SetInt(k, v);
    for (auto [k, v] : floats) store->SetFloat(k, v);
    for (const auto& [k, v] : strings) store->SetString(k, v);
    // The length 12 counts the NUL: 3 for "key", 1 for the NUL and 8 for "with nul".
    store->SetInt(std::string("key\0with nul", 12), 7);
    std::string message;
    ASSERT_TRUE(store->Commit(&message)) << message;
  }
  auto store = OpenClean();
  ASSERT_NE(store, nullptr);
  // The defaults here and below (42, 42.0f, "def") differ from the stored values, so a missing key
  // cannot pass for a stored zero or an empty string.
  for (auto [k, v] : ints) EXPECT_EQ(store->GetInt(k, 42), v) << k;
  for (auto [k, v] : floats) EXPECT_TRUE(SameBits(store->GetFloat(k, 42.0f), v)) << k << " read " << store->GetFloat(k);
  for (const auto& [k, v] : strings) EXPECT_EQ(store->GetString(k, "def"), v) << k;
  EXPECT_EQ(store->GetInt(std::string("key\0with nul", 12)), 7);
  // A key cut at its NUL would have been stored as "key" and found here.
  EXPECT_FALSE(store->HasKey("key"));
  // 4 ints + 9 floats + 5 strings + the key with a NUL = 19.
  EXPECT_EQ(store->Size(), std::size(ints) + std::size(floats) + std::size(strings) + 1);
}

TEST(SettingsStoreTest, AbsentKeysAndKeysOfAnotherTypeReadTheDefault) {
  auto store = SettingsStore::InMemory();
  EXPECT_EQ(store->GetInt("none"), 0);
  EXPECT_TRUE(SameBits(store->GetFloat("none"), 0.0f));
  EXPECT_EQ(store->GetString("none"), "");
  // FindString can tell an absent key from a stored empty string, which GetString with its default
  // cannot.
  EXPECT_EQ(store->FindString("none"), nullptr);
  EXPECT_EQ(store->GetInt("none", -1), -1);
  EXPECT_EQ(store->GetString("none", "{}"), "{}");
  EXPECT_FALSE(store->HasKey("none"));

  store->SetInt("k", 5);
  // There is no conversion between types: the int 5 does not read as 5.0f but as the default.
  EXPECT_EQ(store->GetFloat("k"), 0.0f);
  EXPECT_EQ(store->GetFloat("k", 2.5f), 2.5f);
  EXPECT_EQ(store->GetString("k", "d"), "d");
  EXPECT_EQ(store->TypeOf("k"), SettingType::kInt);

  // The last write decides the type.
  store->SetString("k", "text");
  EXPECT_EQ(store->GetInt("k", -3), -3);
  EXPECT_EQ(store->GetString("k"), "text");
  ASSERT_NE(store->FindString("k"), nullptr);
  EXPECT_EQ(*store->FindString("k"), "text");
  store->SetFloat("k", 1.5f);
  EXPECT_EQ(store->GetString("k"), "");
  EXPECT_EQ(store->GetFloat("k"), 1.5f);
  EXPECT_EQ(store->TypeOf("k"), SettingType::kFloat);
  EXPECT_TRUE(store->HasKey("k"));
}

TEST_F(SettingsStoreFileTest, DeletesAndDeleteAllReachTheFile) {
  {
    auto store = OpenClean();
    ASSERT_NE(store, nullptr);
    for (const char* k : {"a", "b", "c", "d"}) store->SetInt(k, 1);
    ASSERT_TRUE(store->Commit());
    store->DeleteKey("a");
    // Deleting an absent key must not make the commit that follows fail.
    store->DeleteKey("never-there");
    ASSERT_TRUE(store->Commit());
  }
  {
    auto store = OpenClean();
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_TRUE(store->HasKey("b"));
    store->SetInt("before", 1);  // written before the delete-all: must not survive it
    store->DeleteAll();
    EXPECT_EQ(store->Size(), 0u);
    EXPECT_FALSE(store->HasKey("c"));
    // Order matters: a set that follows DeleteAll survives it, while "before" and the stored b, c
    // and d go. That leaves the single key counted after the reopen.
    store->SetInt("after", 2);
    ASSERT_TRUE(store->Commit());
  }
  auto store = OpenClean();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->Size(), 1u);
  EXPECT_EQ(store->GetInt("after"), 2);
}

TEST_F(SettingsStoreFileTest, CommitRunsNoSqlWhenNothingChanged) {
  auto store = OpenClean();
  ASSERT_NE(store, nullptr);
  // Opening the file may run statements of its own, so the count is compared with this starting
  // point and not with zero.
  const auto idle = store->sql_statements_run();
  EXPECT_TRUE(store->Commit());
  EXPECT_EQ(store->sql_statements_run(), idle);

  store->SetInt("i", 3);
  store->SetFloat("f", 0.5f);
  store->SetString("s", "x");
  EXPECT_TRUE(store->HasPendingChanges());
  EXPECT_TRUE(store->Commit());
  const auto after = store->sql_statements_run();
  EXPECT_GT(after, idle);

  // Writing what is already held, or deleting what is absent, is no change.
  store->SetInt("i", 3);
  store->SetFloat("f", 0.5f);
  store->SetString("s", "x");
  store->DeleteKey("absent");
  // The values were compared with those held in memory, so the store knows that nothing changed
  // before any SQL runs.
  EXPECT_FALSE(store->HasPendingChanges());
  EXPECT_TRUE(store->Commit());
  EXPECT_EQ(store->sql_statements_run(), after);

  // -0.0 equals 0.0 but is another value.
  store->SetFloat("z", 0.0f);
  ASSERT_TRUE(store->Commit());
  store->SetFloat("z", -0.0f);
  EXPECT_TRUE(store->HasPendingChanges());
}

TEST_F(SettingsStoreFileTest, ClosingCommitsWhatIsPending) {
  {
    auto store = OpenClean();
    ASSERT_NE(store, nullptr);
    // No Commit: destroying the store at the end of this block has to write the value.
    store->SetInt("unsaved", 9);
  }
  auto store = OpenClean();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("unsaved"), 9);
}

TEST_F(SettingsStoreFileTest, AFailedCommitIsReportedAndKeptForTheNextOne) {
  auto store = OpenClean();
  ASSERT_NE(store, nullptr);
  store->SetInt("kept", 1);
  ASSERT_TRUE(store->Commit());

  // Another process holds the write lock.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  // A set, a delete-all and another set pile up behind the lock. The later commit must give the
  // result of that order: "kept" gone, although the file still holds 1 for it, and "late" equal to
  // 3.
  store->SetInt("kept", 2);
  store->DeleteAll();
  store->SetInt("late", 3);
  std::string message;
  EXPECT_FALSE(store->Commit(&message));
  EXPECT_NE(message.find(path_), std::string::npos) << message;
  EXPECT_TRUE(store->HasPendingChanges());
  // Frees the write lock; nothing was written in this transaction.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  EXPECT_TRUE(store->Commit(&message)) << message;
  store.reset();
  store = OpenClean();
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->HasKey("kept"));
  EXPECT_EQ(store->GetInt("late"), 3);
}

// A child process commits in a loop and tells us each counter it committed; we kill it at some point
// in the loop. Every acknowledged commit must be in the file, and each commit must be whole.
TEST_F(SettingsStoreFileTest, AStoreKilledMidRunKeepsEveryCommit) {
  // Carried over from round to round, because the rounds go on with the same file and the child
  // resumes at the stored counter.
  int committed = 0;
  for (int round = 0; round < 3; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      // Opened after the fork, in the child, because a SQLite connection must not be carried
      // across a fork.
      auto store = SettingsStore::Open(path_, nullptr);
      if (!store) _exit(2);
      const std::string filler(3000, 'x');
      // A new file has no counter, so GetInt gives 0 and the first round starts at 1.
      for (int i = store->GetInt("counter") + 1;; ++i) {
        store->SetInt("counter", i);
        store->SetInt("k" + std::to_string(i), i);
        store->SetString("filler", filler + std::to_string(i));
        store->SetFloat("f", static_cast<float>(i) * 0.1f);
        if (!store->Commit()) _exit(3);
        // Reported only after Commit has succeeded, so a number the parent reads stands for a
        // finished commit. Writes this small to a pipe are atomic, so the parent does not see half
        // a number.
        if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
      }
    }
    // Without this the parent would hold a write end itself, and its reads would wait for more
    // data instead of ending once the child is dead.
    close(fds[1]);
    // Round 0 stops at 40, round 1 at 77 past the last counter and round 2 at 114 past it.
    const int target = committed + 40 + round * 37;  // a different point of the loop each round
    int got = 0;
    while (read(fds[0], &got, sizeof got) == static_cast<ssize_t>(sizeof got)) {
      committed = got;
      if (got >= target) break;
    }
    // SIGKILL cannot be caught, so no destructor runs in the child and nothing pending is
    // committed on the way out.
    kill(pid, SIGKILL);
    int status = 0;
    // Waits first, so that the child can add no more reports; the loop below then drains what is
    // left in the pipe until end of file.
    waitpid(pid, &status, 0);
    while (read(fds[0], &got, sizeof got) == static_cast<ssize_t>(sizeof got)) committed = got;
    close(fds[0]);
    // The child's loop has no normal end. Had it left by itself, the code would show where: 2 for
    // opening, 3 for a commit, 4 for the report.
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);

    auto store = OpenClean();
    ASSERT_NE(store, nullptr);
    const int counter = store->GetInt("counter");
    EXPECT_GE(counter, committed);
    EXPECT_LE(counter, committed + 1);  // the commit in flight may have landed before its report
    int missing = 0;
    // Adds 1 for each key that is absent or wrong, so a gap anywhere in the history shows, not
    // just at its end.
    for (int j = 1; j <= counter; ++j) missing += store->GetInt("k" + std::to_string(j)) != j;
    EXPECT_EQ(missing, 0);
    // The filler and the float must carry the same number as the counter, as they were set in the
    // same commit. A mix of two numbers would mean that a commit landed in part.
    EXPECT_EQ(store->GetString("filler"), std::string(3000, 'x') + std::to_string(counter));
    EXPECT_EQ(store->GetFloat("f"), static_cast<float>(counter) * 0.1f);
    committed = counter;
  }
}

// ---- bad files and paths ----

struct DamagedCase {
  const char* name;
  // Writes the damaged file at the given path; the test has already created the folder.
  std::function<void(const fs::path&)> make;
  const char* reason;  // part of the message
  bool readable = false;  // some of its rows can still be read, and are kept
};

TEST_F(SettingsStoreFileTest, DamagedFilesAreMovedAsideAndWhatCanStillBeReadIsKept) {
  // The cases run from bytes that are no database at all to a real store with one bad page. The
  // truncated header passes its length of 18, since the text holds a NUL. The store without its
  // table sets an application_id, and the reason expected changes from "another program" to the
  // settings table.
  const DamagedCase cases[] = {
      {"garbage", [](const fs::path& p) { WriteFile(p, std::string(5000, '\xA7')); }, "not a database"},
      {"text", [](const fs::path& p) { WriteFile(p, "{\"doc\": 1}\n"); }, "not a database"},
      {"truncated header", [](const fs::path& p) { WriteFile(p, std::string("SQLite format 3\0\x10\x00", 18)); },
       "not a database"},
      {"foreign database", [](const fs::path& p) { RawSql(p, "CREATE TABLE other(x); INSERT INTO other VALUES(1);"); },
       "another program"},
      {"store without its table",
       [](const fs::path& p) { RawSql(p, "PRAGMA application_id = 1380341063; CREATE TABLE x(y);"); }, "settings table"},
      {"damaged page",
       [](const fs::path& p) {
         {
           auto store = SettingsStore::Open(p.string(), nullptr);
           // i % 26 picks the letter, so key0 holds 500 times 'a', the value checked later. The
           // block then closes the store, which puts the rows in the file before one page is
           // spoiled.
           for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(500, 'a' + i % 26));
         }
         std::fstream f(p, std::ios::binary | std::ios::in | std::ios::out);
         // Offset 24576 is a page boundary, so exactly the seventh page is overwritten. A page of
         // 4096 bytes holds at most eight of these 500-byte values, so losing one page of rows
         // leaves well over 250 of the 300.
         f.seekp(4096 * 6);
         const std::string junk(4096, '\x5A');
         f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
       },
       "", true},
  };
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with an empty folder, so .corrupt-1 is a free name again.
    fs::remove_all(dir_ / "save");
    fs::create_directories(dir_ / "save");
    c.make(path_);
    // Taken before Open, to show later that the file was moved aside unchanged, byte for byte.
    const std::string original = ReadFile(path_);
    ASSERT_FALSE(original.empty());

    std::string message;
    auto store = SettingsStore::Open(path_, &message);
    ASSERT_NE(store, nullptr) << message;
    const std::string aside = path_ + ".corrupt-1";
    EXPECT_NE(message.find(path_ + " was damaged"), std::string::npos) << message;
    EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    EXPECT_NE(message.find(aside), std::string::npos) << message;
    // Compared inside EXPECT_TRUE so that a mismatch does not print thousands of raw bytes.
    EXPECT_TRUE(ReadFile(aside) == original) << "the moved file differs from the damaged one";
    if (c.readable) {
      EXPECT_GT(store->Size(), 250u);
      EXPECT_LT(store->Size(), 300u);
      EXPECT_EQ(store->GetString("key0"), std::string(500, 'a'));
    } else {
      EXPECT_EQ(store->Size(), 0u);
    }
    store->SetInt("fresh", 1);
    ASSERT_TRUE(store->Commit());
    store.reset();

    // The damage is reported once: the replacement file has to open without a message and keep
    // what was committed to it.
    store = OpenClean();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("fresh"), 1);
    // Closes the store before its file is overwritten below.
    store.reset();

    // A second damaged file takes the next name; the first one is not overwritten.
    WriteFile(path_, "more garbage, more garbage, more garbage");
    store = SettingsStore::Open(path_, &message);
    ASSERT_NE(store, nullptr) << message;
    EXPECT_NE(message.find(path_ + ".corrupt-2"), std::string::npos) << message;
    EXPECT_TRUE(ReadFile(aside) == original) << "the moved file differs from the damaged one";
    EXPECT_EQ(ReadFile(path_ + ".corrupt-2"), "more garbage, more garbage, more garbage");
  }
}

TEST_F(SettingsStoreFileTest, AnEmptyFileIsANewStore) {
  fs::create_directories(dir_ / "save");
  // SQLite takes a file of zero bytes as a new, empty database, so this is not damage and nothing
  // is moved aside.
  WriteFile(path_, "");
  auto store = OpenClean();
  ASSERT_NE(store, nullptr);
  store->SetInt("x", 1);
  EXPECT_TRUE(store->Commit());
  EXPECT_FALSE(fs::exists(path_ + ".corrupt-1"));
}

TEST_F(SettingsStoreFileTest, RowsHoldingBadValuesAreSkippedAndNamed) {
  {
    auto store = OpenClean();
    ASSERT_NE(store, nullptr);
    store->SetInt("good", 4);
  }
  // One bad row of each sort: text under kind 0, 1099511627776 (2 to the power 40, too wide for a
  // 32-bit int), 1e300 (beyond FLT_MAX, about 3.4e38), and kind 9. They go in through plain SQL
  // because the store's own setters could not produce them.
  RawSql(path_,
         "INSERT INTO settings VALUES('textAsInt', 0, 'seven');"
         "INSERT INTO settings VALUES('wideInt', 0, 1099511627776);"
         "INSERT INTO settings VALUES('hugeFloat', 1, 1e300);"
         "INSERT INTO settings VALUES('oddKind', 9, 1);");
  std::string message;
  auto store = SettingsStore::Open(path_, &message);
  ASSERT_NE(store, nullptr) << message;
  for (const char* key : {"'textAsInt'", "'wideInt'", "'hugeFloat'", "'oddKind'"})
    EXPECT_NE(message.find(key), std::string::npos) << key << " in " << message;
  EXPECT_NE(message.find(path_), std::string::npos);
  EXPECT_EQ(store->Size(), 1u);
  EXPECT_EQ(store->GetInt("good"), 4);
  // Bad rows are skipped one by one; the file itself stays in place, unlike one with a damaged
  // page.
  EXPECT_FALSE(fs::exists(path_ + ".corrupt-1"));
}

TEST_F(SettingsStoreFileTest, PlacesWhereNoStoreCanBeKeptAreReported) {
  struct Case {
    const char* name;
    std::function<std::string()> make;  // returns the path to open
    const char* says;
  };
  // The lambdas build their files when called, inside the loop, and not when this table is set up.
  const Case cases[] = {
      {"parent is a file",
       [&] {
         WriteFile(dir_ / "plain", "x");
         return (dir_ / "plain" / "settings.db").string();
       },
       "cannot create its folder"},
      {"path is a folder",
       [&] {
         fs::create_directories(dir_ / "folder.db");
         return (dir_ / "folder.db").string();
       },
       "folder"},
      {"written by a newer game",
       [&] {
         const std::string p = (dir_ / "newer.db").string();
         // The temporary store is destroyed at the end of this statement, which commits x and
         // closes the file before RawSql changes its version.
         SettingsStore::Open(p, nullptr)->SetInt("x", 1);
         RawSql(p, "PRAGMA user_version = 7");
         return p;
       },
       "newer version"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string p = c.make();
    std::string message;
    // Unlike a damaged file, these cases give no store at all, and what lies at the path is
    // neither moved nor replaced. The checks after the loop confirm that.
    EXPECT_EQ(SettingsStore::Open(p, &message), nullptr);
    EXPECT_NE(message.find(p), std::string::npos) << message;
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
    EXPECT_FALSE(fs::exists(p + ".corrupt-1"));
  }
  EXPECT_EQ(ReadFile(dir_ / "plain"), "x");
  EXPECT_TRUE(fs::is_directory(dir_ / "folder.db"));
  EXPECT_TRUE(fs::exists(dir_ / "newer.db"));
  std::string message;
  EXPECT_EQ(SettingsStore::Open("", &message), nullptr);
  EXPECT_FALSE(message.empty());
}

// ---- default file and dump ----

class ScopedEnv {
 public:
  explicit ScopedEnv(const char* name) : name_(name) {
    // Copies the value, as the pointer from getenv may not outlive the next setenv. If old_ stays
    // empty the variable was unset, and the destructor unsets it again.
    if (const char* v = std::getenv(name)) old_ = v;
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }
  void Set(const char* value) {
    if (value) setenv(name_, value, 1);
    else unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the string literals used below
  // do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(SettingsStoreTest, DefaultPathFollowsTheDataHome) {
  ScopedEnv xdg("XDG_DATA_HOME"), home("HOME");
  home.Set("/home/ana");
  xdg.Set("/data/xdg/");
  // The trailing slash of "/data/xdg/" must not be doubled in the result.
  EXPECT_EQ(SettingsStore::DefaultPath(), "/data/xdg/refugio/settings.db");
  // A relative XDG_DATA_HOME counts as unset, so the path falls back to HOME.
  xdg.Set("relative/ignored");
  EXPECT_EQ(SettingsStore::DefaultPath(), "/home/ana/.local/share/refugio/settings.db");
  xdg.Set(nullptr);
  EXPECT_EQ(SettingsStore::DefaultPath(), "/home/ana/.local/share/refugio/settings.db");
  home.Set(nullptr);
  const std::string fallback = SettingsStore::DefaultPath();
  // Without HOME the start of the path depends on the machine, so only its end is checked.
  EXPECT_TRUE(fallback.ends_with("/.local/share/refugio/settings.db")) << fallback;
}

TEST(SettingsStoreTest, DumpShowsEveryKeySortedWithItsType) {
  auto store = SettingsStore::InMemory();
  store->SetString("doc", "{\"list\":[]}");
  store->SetInt("Money", 125);
  store->SetFloat("health", 0.1f);
  store->SetFloat("Max", 100.0f);
  // JSON has no NaN, so this value shows up as null in the dump.
  store->SetFloat("broken", std::nanf(""));
  store->SetInt("Ammo", -1);
  // Keys sort by byte, which puts capitals first: Max and Money come before broken. Floats stay
  // recognisable, with 100.0 keeping its decimal and 0.1f printing as 0.1 and not as its longer
  // double value. The "doc" string stays a quoted string even though it holds JSON itself.
  EXPECT_EQ(store->Dump().dump(),
            "{\"Ammo\":-1,\"Max\":100.0,\"Money\":125,\"broken\":null,\"doc\":\"{\\\"list\\\":[]}\",\"health\":0.1}");
  EXPECT_EQ(SettingsStore::InMemory()->Dump().dump(), "{}");
}

}  // namespace
}  // namespace rf
