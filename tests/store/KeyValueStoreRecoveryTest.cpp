// Files the store cannot read are moved aside untouched and the game goes on.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "StoreTestFiles.h"
#include "engine/store/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;
using store_test::RawSql;
using store_test::ReadBytes;
using store_test::TempFolder;
using store_test::WriteBytes;

// The generator and its default seeding are fixed by the C++ standard, so a given seed yields the
// same bytes on each run and a failing case can be repeated. The mask keeps the low 8 bits of each
// 32-bit draw.
std::string RandomBytes(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string bytes(n, '\0');
  for (auto& b : bytes) b = static_cast<char>(rng() & 0xff);
  return bytes;
}

// A store file big enough to span many pages, closed so the WAL is folded in.
void WriteRealStore(const fs::path& file) {
  KeyValueStore store(file);
  // 300 values of 200 bytes make at least 60,000 bytes, about 15 pages of 4096, so the cuts below
  // still have whole pages to remove. There is no Save call: the data reaches the file when the
  // store is destroyed at the end of this function.
  for (int i = 0; i < 300; ++i) store.SetString("item" + std::to_string(i) + "muscle", std::string(200, 'a' + i % 26));
}

// Matches by prefix only, so a moved -shm or -wal file is found too. Directory order is
// unspecified; after sorting, a base name comes before the same name with -shm, and that before
// -wal, which lets callers take element 0.
std::vector<fs::path> AsideFiles(const fs::path& folder, const std::string& name) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string n = entry.path().filename().string();
    if (n.rfind(name + ".corrupt-", 0) == 0) found.push_back(entry.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

// "<name>.corrupt-YYYYMMDDTHHMMSSZ"
bool IsAsideName(const std::string& n, const std::string& name) {
  const std::string prefix = name + ".corrupt-";
  const std::string shape = "ddddddddTddddddZ";
  // The length check comes first so that the indexing below stays in range. For "prefs.db" the
  // prefix has 17 characters and the shape 16, so only names of 33 pass and one ending in -wal
  // does not.
  if (n.size() != prefix.size() + shape.size() || n.rfind(prefix, 0) != 0) return false;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    const char c = n[prefix.size() + i];
    if (shape[i] == 'd' ? (c < '0' || c > '9') : c != shape[i]) return false;
  }
  return true;
}

struct BadFile {
  const char* name;
  std::function<void(const fs::path&)> make;
};

std::vector<BadFile> BadFiles() {
  return {
      {"random bytes", [](const fs::path& f) { WriteBytes(f, RandomBytes(8192, 1)); }},
      {"a few random bytes", [](const fs::path& f) { WriteBytes(f, RandomBytes(37, 2)); }},
      // SQLite reads a file of one byte as an empty database.
      {"one byte", [](const fs::path& f) { WriteBytes(f, "S"); }},
      {"SQLite header then garbage",
       [](const fs::path& f) { WriteBytes(f, std::string("SQLite format 3\0", 16) + RandomBytes(4080, 3)); }},
      {"another program's database",
       [](const fs::path& f) {
         // A sound SQLite database, so an integrity check alone would accept it; only its tables
         // show that it isn't a store.
         RawSql(f, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES ('ada', 10);");
       }},
      {"a kv table of another shape",
       [](const fs::path& f) { RawSql(f, "CREATE TABLE kv(k, v, extra); INSERT INTO kv VALUES ('LoadSave', 1, 2);"); }},
      {"store cut in half",
       [](const fs::path& f) {
         WriteRealStore(f);
         fs::resize_file(f, fs::file_size(f) / 2);
       }},
      {"store cut inside its header",
       [](const fs::path& f) {
         WriteRealStore(f);
         // SQLite's database header is 100 bytes long, so 60 bytes keep the magic string but not
         // the whole header.
         fs::resize_file(f, 60);
       }},
      // SQLite reads missing bytes as zeros: its checks pass and a value has
      // changed.
      {"store cut by one byte",
       [](const fs::path& f) {
         WriteRealStore(f);
         fs::resize_file(f, fs::file_size(f) - 1);
       }},
      {"store cut inside its first page",
       [](const fs::path& f) {
         WriteRealStore(f);
         fs::resize_file(f, 4095);
       }},
      {"store cut by a whole page",
       [](const fs::path& f) {
         WriteRealStore(f);
         // The length is still a multiple of the page size, so a remainder test would not notice
         // this cut.
         fs::resize_file(f, fs::file_size(f) - 4096);
       }},
      {"store cut to its first page",
       [](const fs::path& f) {
         WriteRealStore(f);
         fs::resize_file(f, 4096);
       }},
      // SQLite's check finds this one, and reports it over several lines.
      {"a page whose cell count is damaged",
       [](const fs::path& f) {
         WriteRealStore(f);
         std::string bytes = ReadBytes(f);
         // Start of the last page. In a b-tree page header, bytes 3 and 4 hold the cell count, so
         // setting both to 0xFF claims 65535 cells while the file length stays the same.
         const std::size_t page = bytes.size() - 4096;
         bytes[page + 3] = bytes[page + 4] = '\xFF';
         WriteBytes(f, bytes);
       }},
  };
}

TEST(KeyValueStoreRecoveryTest, UnreadableFileIsMovedAsideIntactAndTheStoreStartsEmpty) {
  for (const auto& bad : BadFiles()) {
    SCOPED_TRACE(bad.name);
    TempFolder tmp;
    const auto file = tmp / "prefs.db";
    bad.make(file);
    // Read before the store opens, because opening moves the file away from this path.
    const std::string original = ReadBytes(file);
    ASSERT_FALSE(original.empty());

    testing::internal::CaptureStderr();
    std::string error;
    {
      // The inner scope destroys this store before the file is opened again below, so the second
      // store sees what a restart would.
      KeyValueStore store(file);
      const std::string logged = testing::internal::GetCapturedStderr();
      error = store.LastError();
      ASSERT_TRUE(store.IsPersistent()) << error;
      EXPECT_EQ(store.Count(), 0u);

      const auto aside = AsideFiles(tmp.path(), "prefs.db");
      // Exactly one: a stray -shm or -wal file moved along would match the prefix as well.
      ASSERT_EQ(aside.size(), 1u);
      EXPECT_TRUE(IsAsideName(aside[0].filename().string(), "prefs.db")) << aside[0];
      EXPECT_EQ(ReadBytes(aside[0]), original);
      for (const std::string& text : {error, logged}) {
        // The closing quote matters: the aside path begins with the original path, so without it
        // the aside name alone would satisfy this search.
        EXPECT_NE(text.find(file.string() + "'"), std::string::npos) << text;
        EXPECT_NE(text.find(aside[0].string()), std::string::npos) << text;
      }
      EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
      EXPECT_EQ(error.find('\n'), std::string::npos) << error;

      store.SetInt("LoadSave", 1);
      store.SetFloat("_hp", 100.0f);
      ASSERT_TRUE(store.Save()) << store.LastError();
    }
    KeyValueStore store(file);
    // The replacement file must open as a normal store, with no error and no second aside file.
    EXPECT_EQ(store.LastError(), "");
    EXPECT_EQ(store.GetInt("LoadSave"), 1);
    EXPECT_EQ(store.GetFloat("_hp"), 100.0f);
    EXPECT_EQ(AsideFiles(tmp.path(), "prefs.db").size(), 1u);
  }
}

// The game killed right after a save: that save is only in the -wal file.
void KillAfterSave(const fs::path& file) {
  const pid_t pid = fork();
  if (pid == 0) {
    KeyValueStore store(file);
    for (int i = 0; i < 50; ++i) store.SetInt("item" + std::to_string(i), i);
    _exit(store.Save() ? 0 : 2);  // no destructor: nothing is folded back
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A failed ASSERT here leaves only this helper and the caller carries on. Exit code 2 in the
  // status means the child's Save failed.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// SQLite would delete a -wal file it finds beside an empty or missing file,
// and may hold the only copy of the last save; a cut file takes it along.
TEST(KeyValueStoreRecoveryTest, WalFileBesideACutEmptyOrMissingFileIsMovedAsideWithIt) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
    bool fileKept;  // whether there is a file to move aside with the -wal file
  };
  const Case cases[] = {
      {"file cut by one byte", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 1); }, true},
      {"file emptied", [](const fs::path& f) { fs::resize_file(f, 0); }, true},
      {"file missing", [](const fs::path& f) { fs::remove(f); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder tmp;
    const auto file = tmp / "prefs.db";
    KillAfterSave(file);
    // Taken before the damage and the reopening, as the reference for the bytes that must turn up
    // under the aside name.
    const std::string wal = ReadBytes(file.string() + "-wal");
    ASSERT_FALSE(wal.empty());
    c.damage(file);
    const std::string original = c.fileKept ? ReadBytes(file) : "";

    testing::internal::CaptureStderr();
    KeyValueStore store(file);
    const std::string logged = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(store.IsPersistent()) << store.LastError();
    // The 50 keys in the -wal file must not be replayed into the new store.
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;

    const auto aside = AsideFiles(tmp.path(), "prefs.db");
    ASSERT_EQ(aside.size(), c.fileKept ? 3u : 2u);  // the file, its -shm and -wal
    // With no main file, the first sorted entry is the -shm file, and dropping its last 4
    // characters gives the base name that the moved files share.
    const fs::path base = c.fileKept ? aside[0] : fs::path(aside[0].string().substr(0, aside[0].string().size() - 4));
    EXPECT_TRUE(IsAsideName(base.filename().string(), "prefs.db")) << base;
    EXPECT_EQ(ReadBytes(base.string() + "-wal"), wal);
    if (c.fileKept) {
      EXPECT_EQ(ReadBytes(base), original);
    }
    EXPECT_NE(store.LastError().find(file.string() + "'"), std::string::npos) << store.LastError();
    // When the file was moved, the quote right after the base name tells it from the -wal name;
    // otherwise the message has to name the -wal file itself.
    EXPECT_NE(store.LastError().find(c.fileKept ? base.string() + "'" : base.string() + "-wal'"), std::string::npos)
        << store.LastError();
  }
}

TEST(KeyValueStoreRecoveryTest, RepeatedRecoveriesNeverOverwriteAnEarlierAsideFile) {
  TempFolder tmp;
  const auto file = tmp / "prefs.db";
  std::vector<std::string> originals;
  for (unsigned i = 0; i < 3; ++i) {  // well within one second, so names collide
    originals.push_back(RandomBytes(1024, 10 + i));
    // The previous iteration's store is already destroyed here, so these bytes replace a closed
    // file.
    WriteBytes(file, originals.back());
    testing::internal::CaptureStderr();
    KeyValueStore store(file);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(store.IsPersistent());
  }
  const auto aside = AsideFiles(tmp.path(), "prefs.db");
  ASSERT_EQ(aside.size(), 3u);
  std::vector<std::string> kept;
  for (const auto& p : aside) kept.push_back(ReadBytes(p));
  // Name order need not follow creation order, so contents are compared as sorted sets. Seeds 10,
  // 11 and 12 give different bytes, so a lost or overwritten file would show.
  std::sort(kept.begin(), kept.end());
  std::sort(originals.begin(), originals.end());
  EXPECT_EQ(kept, originals);
}

TEST(KeyValueStoreRecoveryTest, EmptyFileIsAFreshStoreNotADamagedOne) {
  TempFolder tmp;
  const auto file = tmp / "prefs.db";
  // Zero bytes with no -wal file beside it. The emptied file in the earlier test differs only in
  // having one, and that one is moved aside.
  WriteBytes(file, "");
  KeyValueStore store(file);
  EXPECT_TRUE(store.IsPersistent());
  EXPECT_EQ(store.LastError(), "");
  EXPECT_TRUE(AsideFiles(tmp.path(), "prefs.db").empty());
}

}  // namespace
