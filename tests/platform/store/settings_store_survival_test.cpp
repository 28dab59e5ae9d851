// The store under hostile and unlucky conditions: a second copy of the game, a full or read-only
// disk, another program holding the write lock, and a file with one damaged page.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/store/settings_store.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

// A fresh directory, removed with its contents at the end of the scope. The disk tests declare it
// before their SmallDisk, so the unmount runs first and the removal second.
class TempDir {
 public:
  TempDir() {
    // mkdtemp writes the final name over the XXXXXX, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/refugio-survival-XXXXXX";
    if (mkdtemp(tmpl) != nullptr) path_ = tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// A small file system of its own (tmpfs), so that a test can fill it or make it read-only. Needs the
// right to mount (root, as in CI); without it the tests that need one are skipped.
class SmallDisk {
 public:
  explicit SmallDisk(const fs::path& where, int kib) : dir_(where) {
    fs::create_directories(dir_);
    const std::string opts = "size=" + std::to_string(kib) + "k";
    mounted_ = ::mount("tmpfs", dir_.c_str(), "tmpfs", 0, opts.c_str()) == 0;
  }
  ~SmallDisk() {
    // MNT_DETACH takes the mount out of the tree at once, even if a file on it is still open, so
    // the directory can be removed afterwards.
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  // Fills the disk up to `leaveKib` free with a file that Free() removes.
  void Fill(int leaveKib) {
    std::ofstream out(dir_ / "filler", std::ios::binary);
    std::string block(1024, 'f');
    while (out.write(block.data(), block.size())) {
      // Without the flush the block could sit in the stream's buffer and FreeKib() would not see
      // it. The loop also ends when a write fails, which is how Fill(0) can stop on a full disk.
      out.flush();
      if (FreeKib() <= leaveKib) break;
    }
  }
  void Free() { fs::remove(dir_ / "filler"); }
  long FreeKib() const { return long(fs::space(dir_).available / 1024); }
  bool SetReadOnly(bool ro) {
    // MS_REMOUNT changes the flags of the existing mount in place, so the files on it stay.
    return ::mount("tmpfs", dir_.c_str(), "tmpfs", MS_REMOUNT | (ro ? MS_RDONLY : 0), nullptr) == 0;
  }

 private:
  fs::path dir_;
  bool mounted_ = false;
};

std::string Filler(int n) { return std::string(std::size_t(n), 'x'); }

// A store's file on a small disk of its own, for the tests that fill the disk or make it read-only.
class SettingsStoreDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    disk_.emplace(dir_.path() / "disk", 2048);
    if (!disk_->mounted()) GTEST_SKIP() << "cannot mount a small disk here";
    path = (dir_.path() / "disk" / "settings.db").string();
  }
  SmallDisk& disk() { return *disk_; }

  std::string path;  ///< the store's file on the disk

 private:
  TempDir dir_;
  std::optional<SmallDisk> disk_;  // after dir_: unmounted before the folder goes
};

TEST(SettingsStoreLock, ASecondStoreOnTheSameFileIsRefusedUntilTheFirstCloses) {
  TempDir dir;
  const std::string path = (dir.path() / "settings.db").string();
  auto first = SettingsStore::Open(path, nullptr);
  ASSERT_NE(first, nullptr);
  first->SetInt("Dinero", 5);
  ASSERT_TRUE(first->Commit());

  // Another process (another copy of the game) is refused, and says why.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    std::string message;
    SettingsStore::OpenInfo info;
    auto second = SettingsStore::Open(path, &message, {}, &info);
    // The exit code carries the verdict, since a failed EXPECT in the child would not reach the
    // parent's results. _exit also skips destructors, so the child does not run the cleanup of the
    // `first` it inherited through fork.
    _exit(second == nullptr && info.inUse && message.find("in use by another copy") != std::string::npos ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // WEXITSTATUS means something only after a normal exit, so WIFEXITED comes first and a crashed
  // child counts as a failure.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  // In this process too.
  SettingsStore::OpenInfo info;
  EXPECT_EQ(SettingsStore::Open(path, nullptr, {}, &info), nullptr);
  EXPECT_TRUE(info.inUse);

  first.reset();
  auto again = SettingsStore::Open(path, nullptr, {}, &info);
  ASSERT_NE(again, nullptr);
  // info still holds inUse = true from the refused open above, so this also shows that Open resets
  // it.
  EXPECT_FALSE(info.inUse);
  EXPECT_EQ(again->GetInt("Dinero"), 5);
}

TEST(SettingsStoreBusy, AWriteLockHeldByAnotherProgramNeverStallsACommit) {
  TempDir dir;
  const std::string path = (dir.path() / "settings.db").string();
  auto store = SettingsStore::Open(path, nullptr);
  ASSERT_NE(store, nullptr);
  store->SetInt("a", 1);
  ASSERT_TRUE(store->Commit());

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes SQLite's write lock at once, without writing anything. Reads stay
  // possible, but no other connection can write until this transaction ends.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->SetInt("a", 2);
  const auto start = std::chrono::steady_clock::now();
  std::string message;
  EXPECT_FALSE(store->Commit(&message));
  // A frame at 60 fps lasts 16 ms; the old code waited 250 ms here.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
  // The refused value 2 has to stay pending, because the Commit below is given no new value and
  // must still bring it to the file.
  EXPECT_TRUE(store->HasPendingChanges());
  // The transaction changed nothing, so its end merely releases the lock.
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);

  EXPECT_TRUE(store->Commit(&message)) << message;
  store.reset();
  EXPECT_EQ(SettingsStore::Open(path, nullptr)->GetInt("a"), 2);
}

TEST_F(SettingsStoreDisk, SavingWaitsOutAFullDiskAndLosesNothing) {
  auto store = SettingsStore::Open(path, nullptr);
  ASSERT_NE(store, nullptr);
  store->SetString("inventory", Filler(20000));
  ASSERT_TRUE(store->Commit());

  disk().Fill(16);
  int failed = 0;
  for (int frame = 0; frame < 200; ++frame) {
    store->SetInt("frame", frame);
    store->SetString("inventory", Filler(20000 + frame));
    if (!store->Commit()) ++failed;
  }
  EXPECT_GT(failed, 0) << "the disk never filled";
  disk().Free();
  std::string message;
  EXPECT_TRUE(store->Commit(&message)) << message;
  store->SetInt("after", 1);
  EXPECT_TRUE(store->Commit(&message)) << message;
  store.reset();

  auto back = SettingsStore::Open(path, nullptr);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetInt("frame"), 199);
  EXPECT_EQ(back->GetString("inventory").size(), 20199u);
  EXPECT_EQ(back->GetInt("after"), 1);
}

TEST_F(SettingsStoreDisk, AStoreOnADiskWithNoRoomLeftStillLoadsAndSavesWhenRoomReturns) {
  {
    auto store = SettingsStore::Open(path, nullptr);
    ASSERT_NE(store, nullptr);
    store->SetInt("Dinero", 750);
    store->SetString("inventory", Filler(3000));
  }
  disk().Fill(0);
  std::string message;
  SettingsStore::OpenInfo info;
  auto store = SettingsStore::Open(path, &message, {}, &info);
  ASSERT_NE(store, nullptr) << message;
  EXPECT_TRUE(info.waiting) << message;
  EXPECT_EQ(store->GetInt("Dinero"), 750);
  EXPECT_EQ(store->GetString("inventory").size(), 3000u);
  store->SetInt("Dinero", 800);
  EXPECT_FALSE(store->Commit(&message));
  EXPECT_NE(message.find(path), std::string::npos) << message;

  disk().Free();
  EXPECT_TRUE(store->Commit(&message)) << message;
  store.reset();
  EXPECT_EQ(SettingsStore::Open(path, nullptr)->GetInt("Dinero"), 800);
}

TEST_F(SettingsStoreDisk, AReadOnlyDiskLoadsTheGameAndSaysProgressIsNotSaved) {
  {
    auto store = SettingsStore::Open(path, nullptr);
    ASSERT_NE(store, nullptr);
    store->SetInt("Fase1", 1);
  }
  ASSERT_TRUE(disk().SetReadOnly(true));
  std::string message;
  SettingsStore::OpenInfo info;
  auto store = SettingsStore::Open(path, &message, {}, &info);
  ASSERT_NE(store, nullptr) << message;
  EXPECT_TRUE(info.readOnly);
  EXPECT_NE(message.find("read-only"), std::string::npos) << message;
  EXPECT_NE(message.find("your progress will not be saved"), std::string::npos) << message;
  EXPECT_EQ(store->GetInt("Fase1"), 1);
  store->SetInt("Fase2", 1);
  EXPECT_FALSE(store->Commit(&message));
  store.reset();
  EXPECT_TRUE(disk().SetReadOnly(false));
}

// Thirty-one keys over several pages; one page in the middle is overwritten. The keys on the other
// pages come through into the new store and the damaged file is kept aside.
TEST(SettingsStoreSalvage, OneBadPageLosesOnlyTheKeysOnIt) {
  TempDir dir;
  const std::string path = (dir.path() / "settings.db").string();
  std::vector<std::string> keys;
  {
    auto store = SettingsStore::Open(path, nullptr);
    ASSERT_NE(store, nullptr);
    for (int i = 0; i < 31; ++i) {
      keys.push_back("key" + std::to_string(100 + i));
      // With values of about 900 bytes, a 4096-byte page holds at most four rows, so 31 keys need
      // eight pages or more. Losing one page of rows costs about four keys, which leaves about 27,
      // inside the range of 25 to 30 checked below.
      store->SetString(keys.back(), Filler(900) + std::to_string(i));
    }
  }
  const auto size = fs::file_size(path);
  ASSERT_GE(size, 8u * 4096u);
  {
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    // Rounds down to a page boundary so that exactly one page is hit. With a file of 10 pages, 10
    // / 2 = 5 gives offset 20480, the start of the sixth page, well away from the header at the
    // start of the file.
    f.seekp(std::streamoff(size / 4096 / 2) * 4096);
    const std::string garbage(4096, '\xa5');
    f.write(garbage.data(), garbage.size());
  }

  std::string message;
  SettingsStore::OpenInfo info;
  SettingsStore::OpenOptions options;
  options.salvageKeys = keys;
  auto store = SettingsStore::Open(path, &message, options, &info);
  ASSERT_NE(store, nullptr) << message;
  EXPECT_TRUE(info.damaged);
  EXPECT_TRUE(fs::exists(path + ".corrupt-1"));
  EXPECT_GE(info.salvagedKeys, 25u) << message;
  EXPECT_LT(info.salvagedKeys, 31u);
  int kept = 0;
  for (int i = 0; i < 31; ++i) {
    // A lost key is allowed, but one that is present must have its exact value, so a half-read row
    // would fail the test.
    if (!store->HasKey(keys[std::size_t(i)])) continue;
    ++kept;
    EXPECT_EQ(store->GetString(keys[std::size_t(i)]), Filler(900) + std::to_string(i));
  }
  // The reported count must match the keys really found, not the number that was tried.
  EXPECT_EQ(std::size_t(kept), info.salvagedKeys);
  EXPECT_NE(message.find("could still be read"), std::string::npos) << message;
  store.reset();
  // What was salvaged is in the new file, not only in memory.
  auto back = SettingsStore::Open(path, nullptr);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Size(), info.salvagedKeys);
}

// Every path to one save is one save: a hard link, a symbolic link and another spelling of the path
// meet the lock of the first store, in this process and in another copy of the game; the journal of a
// store opened by a symbolic link sits beside the file it leads to.
TEST(SettingsStoreLock, EveryPathToOneFileIsOneSave) {
  TempDir dir;
  const fs::path real = dir.path() / "settings.db";
  auto first = SettingsStore::Open(real.string(), nullptr);
  ASSERT_NE(first, nullptr);
  first->SetInt("Dinero", 1550);
  ASSERT_TRUE(first->Commit());
  fs::create_hard_link(real, dir.path() / "hard.db");
  fs::create_symlink(real, dir.path() / "soft.db");
  fs::create_directories(dir.path() / "sub");
  const std::string paths[] = {(dir.path() / "hard.db").string(), (dir.path() / "soft.db").string(),
                               (dir.path() / "sub" / ".." / "settings.db").string()};
  for (const std::string& path : paths) {
    SettingsStore::OpenInfo info;
    std::string message;
    EXPECT_EQ(SettingsStore::Open(path, &message, {}, &info), nullptr) << path;
    EXPECT_TRUE(info.inUse) << path << ": " << message;
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      SettingsStore::OpenInfo childInfo;
      auto second = SettingsStore::Open(path, nullptr, {}, &childInfo);
      _exit(second == nullptr && childInfo.inUse ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "another process opened " << path;
  }
  first.reset();

  auto bySymlink = SettingsStore::Open((dir.path() / "soft.db").string(), nullptr);
  ASSERT_NE(bySymlink, nullptr);
  bySymlink->SetInt("Dinero", 1600);
  ASSERT_TRUE(bySymlink->Commit());
  EXPECT_TRUE(fs::exists(dir.path() / "settings.db-wal"));
  EXPECT_FALSE(fs::exists(dir.path() / "soft.db-wal"));
  EXPECT_TRUE(fs::is_symlink(dir.path() / "soft.db"));
  bySymlink.reset();
  auto byHardLink = SettingsStore::Open((dir.path() / "hard.db").string(), nullptr);
  ASSERT_NE(byHardLink, nullptr);
  EXPECT_EQ(byHardLink->GetInt("Dinero"), 1600);
}

// A game killed after its last commit leaves that commit in the journal; with the journal's index
// file gone and a full disk the file can only be read, and it must be read with its journal: the
// values are those of the last commit, and saving later goes on from them.
TEST_F(SettingsStoreDisk, AFileReadOnAFullDiskIncludesItsJournal) {
  {
    auto store = SettingsStore::Open(path, nullptr);
    ASSERT_NE(store, nullptr);
    store->SetInt("Dinero", 380);
    store->SetInt("Fase2", 1);
  }
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    auto store = SettingsStore::Open(path, nullptr);
    if (store == nullptr) _exit(1);
    store->SetInt("Dinero", 445);
    _exit(store->Commit() ? 0 : 1);  // killed: the journal keeps the commit
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_TRUE(fs::exists(path + "-wal"));
  fs::remove(path + "-shm");
  disk().Fill(0);

  std::string message;
  SettingsStore::OpenInfo info;
  auto store = SettingsStore::Open(path, &message, {}, &info);
  ASSERT_NE(store, nullptr) << message;
  EXPECT_TRUE(info.waiting) << message;
  EXPECT_EQ(store->GetInt("Dinero"), 445);
  store->SetInt("Fase3", 1);
  disk().Free();
  EXPECT_TRUE(store->Commit(&message)) << message;
  store.reset();
  auto back = SettingsStore::Open(path, nullptr);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetInt("Dinero"), 445);
  EXPECT_EQ(back->GetInt("Fase2"), 1);
  EXPECT_EQ(back->GetInt("Fase3"), 1);
}

// Another program holding the file is named as such, never as a full disk: one that keeps even
// readers out (an exclusive lock) at open, one that only holds the write lock when a save fails.
TEST(SettingsStoreBusy, AFileLockedByAnotherProgramIsSaidToBeLocked) {
  TempDir dir;
  const std::string path = (dir.path() / "settings.db").string();
  {
    auto store = SettingsStore::Open(path, nullptr);
    ASSERT_NE(store, nullptr);
    store->SetInt("Dinero", 750);
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; "
                                "INSERT OR REPLACE INTO settings VALUES('x', 0, 1)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  std::string message;
  SettingsStore::OpenInfo info;
  {
    // Read as it was last committed (the other program's open transaction is not), saving waits.
    auto held = SettingsStore::Open(path, &message, {}, &info);
    ASSERT_NE(held, nullptr) << message;
    EXPECT_EQ(held->GetInt("Dinero"), 750);
    EXPECT_FALSE(held->HasKey("x"));
  }
  EXPECT_TRUE(info.busy && info.waiting) << message;
  EXPECT_NE(message.find("is locked by another program"), std::string::npos) << message;
  EXPECT_EQ(message.find("full"), std::string::npos) << message;
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  auto store = SettingsStore::Open(path, &message, {}, &info);
  ASSERT_NE(store, nullptr) << message;
  EXPECT_EQ(store->GetInt("Dinero"), 750);
  store->SetInt("Dinero", 800);
  EXPECT_FALSE(store->Commit(&message));
  EXPECT_NE(message.find("locked"), std::string::npos) << message;
  EXPECT_EQ(message.find("full"), std::string::npos) << message;
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
}

}  // namespace
}  // namespace rf
