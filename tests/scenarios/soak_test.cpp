// A long headless session: the bot plays a new game as far along the chain as it gets, once for a
// short while and once four times longer. The longer run must not need more memory than the short
// one (beyond a small margin), and the store it leaves must be sound: the file passes SQLite's own
// check, every saved-game key reads back in range, and the inventory document holds its 80 records.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/saved_game_check.h"
#include "core/settings_keys.h"
#include "items/inventory_document.h"
#include "platform/store/settings_store.h"

namespace {

namespace fs = std::filesystem;

// Runs the game headless; returns its peak resident memory in KiB, or -1 when it failed.
long PlayAndMeasure(const std::string& save, int seconds) {
  const std::string secs = std::to_string(seconds);
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
    execl(REFUGIO_BINARY, REFUGIO_BINARY, "--headless", "--autoplay", "--seed", "11", "--seconds", secs.c_str(),
          "--save", save.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return usage.ru_maxrss;
}

std::string IntegrityOf(const std::string& path) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  return result;
}

// Under AddressSanitizer freed memory is held back on purpose and every step is several times slower:
// the runs are shorter there and their memory is not compared.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMeasureMemory = false;
constexpr int kShortRun = 40, kLongRun = 120;
#else
constexpr bool kMeasureMemory = true;
constexpr int kShortRun = 150, kLongRun = 600;
#endif

TEST(Soak, ALongSessionKeepsMemoryFlatAndTheStoreSound) {
  char tmpl[] = "/tmp/refugio-soak-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const fs::path dir = tmpl;
  const long shortRun = PlayAndMeasure((dir / "short.db").string(), kShortRun);
  const long longRun = PlayAndMeasure((dir / "long.db").string(), kLongRun);
  ASSERT_GT(shortRun, 0);
  ASSERT_GT(longRun, 0);
  // Blood, corpses and scene changes must not pile up: a quarter more than the short run at most,
  // plus a little for the scenes reached only later.
  if (kMeasureMemory) {
    EXPECT_LE(longRun, shortRun + shortRun / 4 + 24 * 1024) << "short " << shortRun << " KiB, long " << longRun << " KiB";
  }

  const std::string save = (dir / "long.db").string();
  EXPECT_EQ(IntegrityOf(save), "ok");
  auto store = rf::SettingsStore::Open(save, nullptr);
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(rf::CheckSavedGame(*store, nullptr).empty());
  std::string problem;
  int kept = 0;
  rf::ReadInventoryDocument(store->GetString(rf::keys::kInventory), nullptr, problem, kept);
  EXPECT_EQ(kept, 80) << problem;
  EXPECT_TRUE(problem.empty()) << problem;
  store.reset();
  fs::remove_all(dir);
}

}  // namespace
