// Values, types, defaults and failures of the saved-state store, on real files.

#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "StoreTestFiles.h"

namespace {

using engine::KeyValueStore;
using store_test::RawSql;
using store_test::TempFolder;

using Value = std::variant<int, float, std::string>;

// One key with the value to write for it; the alternative held by the variant is also the type the
// store must remember.
struct Entry {
  std::string key;
  Value value;
};

// Keys here must differ from each other: ExpectEntries compares Count() with the length of this
// list, so a repeated key would make the store one shorter and fail the check.
std::vector<Entry> Entries() {
  using F = std::numeric_limits<float>;
  using I = std::numeric_limits<int>;
  // Some values are here for their type as much as their content: 3.0f must not come back as an
  // int, nor the texts "12" and "3.5" as numbers. The text with a NUL inside is given its length,
  // 3, because building it from the bare literal would stop after "a".
  return {
      // What the game writes.
      {"LoadSave", 3},
      {"_hp", 73.25f},
      {"_odo", 12345.678f},
      {"Sensivity", 0.1f},
      {"Cansmuscle", 4},
      {"Watersuv", 0},
      {"Time_Hours", 23.999f},
      // Edges of each type.
      {"int_min", I::min()},
      {"int_max", I::max()},
      {"neg_zero", -0.0f},
      {"float_max", F::max()},
      {"float_lowest", F::lowest()},
      {"denormal", F::denorm_min()},
      {"whole_float", 3.0f},
      {"empty_text", std::string()},
      {"digits_text", std::string("12")},
      {"float_text", std::string("3.5")},
      {"nul_inside", std::string("a\0b", 3)},
      {"long_text", std::string(100000, 'x')},
      {"unicode_text", std::string("привет, 🚗 ünï")},
      // Keys that would break SQL built from text.
      {"O'Brien \"quoted\"", std::string("it's \"fine\"")},
      {"'); DROP TABLE kv; --", std::string("x'); DELETE FROM kv; --")},
      {"a' OR '1'='1", 11},
      {"?1", std::string("?2")},
      {"%s%n", std::string("%d")},
      {"Время_Часы", 6.5f},
      {"🚗muscle", 2},
      {"", std::string("empty key")},
      {"line\nbreak", 5},
  };
}

// Comparing bits tells apart floats that == calls equal: -0.0f is 0x80000000 and 0.0f is 0, so a
// lost sign shows up as a failure.
std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// Each key reads back exactly as written through its own type, and as the
// caller's default through the others.
void ExpectEntries(const KeyValueStore& store, const std::vector<Entry>& entries) {
  // None of the three defaults occurs in Entries(), so getting one back proves that the store
  // found no value of the asked type. An entry added with one of these values would weaken the
  // checks below.
  const int noInt = -424242;
  const float noFloat = -777.5f;
  const std::string noText = "<default>";
  for (const auto& e : entries) {
    SCOPED_TRACE("key '" + e.key + "'");
    EXPECT_TRUE(store.HasKey(e.key));
    // get_if gives null unless the variant holds that type, so exactly one of the three branches
    // runs. Each branch checks the matching getter and then the two that must fall back to the
    // default.
    if (auto* i = std::get_if<int>(&e.value)) {
      EXPECT_EQ(store.GetInt(e.key, noInt), *i);
      EXPECT_EQ(store.GetFloat(e.key, noFloat), noFloat);
      EXPECT_EQ(store.GetString(e.key, noText), noText);
    } else if (auto* f = std::get_if<float>(&e.value)) {
      EXPECT_EQ(Bits(store.GetFloat(e.key, noFloat)), Bits(*f)) << store.GetFloat(e.key, noFloat) << " vs " << *f;
      EXPECT_EQ(store.GetInt(e.key, noInt), noInt);
      EXPECT_EQ(store.GetString(e.key, noText), noText);
    } else {
      EXPECT_EQ(store.GetString(e.key, noText), std::get<std::string>(e.value));
      EXPECT_EQ(store.GetInt(e.key, noInt), noInt);
      EXPECT_EQ(store.GetFloat(e.key, noFloat), noFloat);
    }
  }
  // Catches keys the loop cannot see, such as rows left over from earlier or one key stored twice
  // under different types.
  EXPECT_EQ(store.Count(), entries.size());
}

// The setter follows from the variant's held type, so the entry list alone decides how each key is
// stored.
void SetEntries(KeyValueStore& store, const std::vector<Entry>& entries) {
  for (const auto& e : entries) {
    if (auto* i = std::get_if<int>(&e.value)) store.SetInt(e.key, *i);
    else if (auto* f = std::get_if<float>(&e.value)) store.SetFloat(e.key, *f);
    else store.SetString(e.key, std::get<std::string>(e.value));
  }
}

TEST(KeyValueStoreTest, EveryValueReadsBackExactlyWithItsTypeAfterReopen) {
  TempFolder tmp;
  const auto file = tmp / "saves/deep/prefs.db";  // folders made on open
  const auto entries = Entries();
  {
    // The inner scope destroys this store before the file is opened again, so the second store can
    // know only what reached the disk.
    KeyValueStore store(file);
    ASSERT_TRUE(store.IsPersistent()) << store.LastError();
    SetEntries(store, entries);
    ExpectEntries(store, entries);  // visible before any save
    ASSERT_TRUE(store.Save()) << store.LastError();
    EXPECT_FALSE(store.HasUnsavedChanges());
  }
  KeyValueStore store(file);
  ASSERT_TRUE(store.IsPersistent()) << store.LastError();
  // Loading reports rows it had to ignore through LastError, so an empty text here means that each
  // row was accepted.
  EXPECT_EQ(store.LastError(), "");
  ExpectEntries(store, entries);
  // The journal mode is asked for through a separate connection. SQLite keeps WAL mode in the
  // database file itself, so another connection sees it too.
  EXPECT_EQ(RawSql(file, "PRAGMA journal_mode"), "wal");
}

TEST(KeyValueStoreTest, MissingKeysGiveTheCallersDefault) {
  TempFolder tmp;
  KeyValueStore store(tmp / "prefs.db");
  store.SetInt("LoadSave", 1);
  EXPECT_FALSE(store.HasKey("loadsave"));  // keys are case-sensitive
  // With no default given, the getters fall back to 0, 0.0f and the empty text.
  EXPECT_EQ(store.GetInt("Missing"), 0);
  EXPECT_EQ(store.GetInt("Missing", 9), 9);
  EXPECT_EQ(store.GetFloat("Missing"), 0.0f);
  EXPECT_EQ(store.GetFloat("Missing", 0.5f), 0.5f);
  EXPECT_EQ(store.GetString("Missing"), "");
  EXPECT_EQ(store.GetString("Missing", "none"), "none");
  EXPECT_FALSE(store.HasKey("Missing"));
}

TEST(KeyValueStoreTest, DeletesAreSeenAtOnceAndLastAcrossReopen) {
  TempFolder tmp;
  const auto file = tmp / "prefs.db";
  {
    KeyValueStore store(file);
    store.SetInt("Cansmuscle", 2);
    store.SetFloat("_hp", 40.0f);
    store.SetString("name", "Ada");
    ASSERT_TRUE(store.Save()) << store.LastError();
    // The key is already in the file by now, so the next save has to remove a row, not merely
    // forget a pending value.
    store.DeleteKey("_hp");
    // Deleting a key that was never set must neither fail nor spoil the save that follows.
    store.DeleteKey("never_there");
    EXPECT_FALSE(store.HasKey("_hp"));
    EXPECT_EQ(store.GetFloat("_hp", -1.0f), -1.0f);
    ASSERT_TRUE(store.Save()) << store.LastError();
  }
  {
    KeyValueStore store(file);
    EXPECT_FALSE(store.HasKey("_hp"));
    EXPECT_EQ(store.GetInt("Cansmuscle"), 2);
    EXPECT_EQ(store.GetString("name"), "Ada");
    // Two of the three saved keys are left, which shows that the delete reached the file and took
    // nothing else with it.
    EXPECT_EQ(store.Count(), 2u);
    // A key set again after DeleteAll survives it; everything else is gone.
    store.DeleteAll();
    EXPECT_EQ(store.Count(), 0u);
    store.SetInt("LoadSave", 1);
    ASSERT_TRUE(store.Save()) << store.LastError();
  }
  KeyValueStore store(file);
  // Only the key set after DeleteAll is counted; "Cansmuscle" and "name" were in the file before,
  // so their rows must have been removed by that save.
  EXPECT_EQ(store.Count(), 1u);
  EXPECT_EQ(store.GetInt("LoadSave"), 1);
}

TEST(KeyValueStoreTest, SettingAnotherTypeReplacesValueAndType) {
  TempFolder tmp;
  const auto file = tmp / "prefs.db";
  {
    KeyValueStore store(file);
    store.SetInt("Sensivity", 1);
    store.SetFloat("_odo", 0.0f);
    ASSERT_TRUE(store.Save());
    // Both keys are already saved when they change, so this covers replacing rows that exist, not
    // just adding new ones.
    store.SetFloat("Sensivity", 2.5f);
    store.SetFloat("_odo", -0.0f);  // equal to 0 as a float, yet a change
    ASSERT_TRUE(store.Save());
  }
  KeyValueStore store(file);
  // The key now holds a float, and an int read does not convert it: the answer is the default -1,
  // not 2 or the old 1.
  EXPECT_EQ(store.GetInt("Sensivity", -1), -1);
  EXPECT_EQ(store.GetFloat("Sensivity"), 2.5f);
  // The default is positive, so a set sign bit can come only from the stored -0.0f, not from a
  // missing key or from the earlier 0.0f.
  EXPECT_TRUE(std::signbit(store.GetFloat("_odo", 1.0f)));
}

TEST(KeyValueStoreTest, NonFiniteFloatsAreRefusedAndTheOldValueKept) {
  using F = std::numeric_limits<float>;
  // Each value gets a folder and file of its own, so a value that slipped through could not affect
  // the next round.
  for (float bad : {F::quiet_NaN(), F::signaling_NaN(), F::infinity(), -F::infinity()}) {
    SCOPED_TRACE(bad);
    TempFolder tmp;
    const auto file = tmp / "prefs.db";
    {
      KeyValueStore store(file);
      store.SetFloat("_hp", 50.0f);
      ASSERT_TRUE(store.Save());
      // Tries the bad value on a key that has a saved value and then on one that does not exist:
      // the first must keep 50, the second must not appear.
      store.SetFloat("_hp", bad);
      store.SetFloat("Time_Hours", bad);
      EXPECT_EQ(store.GetFloat("_hp"), 50.0f);
      EXPECT_FALSE(store.HasKey("Time_Hours"));
      // A refused set leaves nothing to save; LastError, checked next, names the key refused last.
      EXPECT_FALSE(store.HasUnsavedChanges());
      EXPECT_NE(store.LastError().find("'Time_Hours'"), std::string::npos) << store.LastError();
    }
    KeyValueStore store(file);
    EXPECT_EQ(store.GetFloat("_hp"), 50.0f);
    EXPECT_EQ(store.Count(), 1u);
  }
}

// SQLite refuses a row longer than its length limit (1 GB by default) at every
// save; the test lowers the limit so as not to need a gigabyte.
TEST(KeyValueStoreTest, EntryTooLongForTheFileIsRefusedAndEveryLaterSaveGoesOn) {
  constexpr int kLimit = 4096;
  // One byte over the limit, 4097 against 4096, so the key alone is too long whatever its value.
  const std::string longKey(kLimit + 1, 'k');
  struct Case {
    const char* name;
    // The largest entry size is known only once the limit has been lowered on the open store, so
    // it is passed in when the case runs.
    std::function<void(KeyValueStore&, std::size_t max)> set;
    std::string key;  // as the message starts to show it
  };
  // The key "name" takes 4 bytes of the entry, so a text of max - 4 bytes just fits and max - 4 +
  // 1 is one too many. For the long key the message is expected to show 80 bytes and then the
  // closing quote, which pins where it is cut.
  const std::vector<Case> cases = {
      {"text longer than SQLite's limit",
       [](KeyValueStore& s, std::size_t) { s.SetString("name", std::string(kLimit + 1, 'x')); }, "'name'"},
      {"text one byte longer than fits with its key",
       [](KeyValueStore& s, std::size_t max) { s.SetString("name", std::string(max - 4 + 1, 'x')); }, "'name'"},
      {"key longer than SQLite's limit, int", [&](KeyValueStore& s, std::size_t) { s.SetInt(longKey, 1); },
       "'" + longKey.substr(0, 80) + "'"},
      {"key longer than SQLite's limit, float", [&](KeyValueStore& s, std::size_t) { s.SetFloat(longKey, 1.0f); },
       "'" + longKey.substr(0, 80) + "'"},
      {"key longer than SQLite's limit, text", [&](KeyValueStore& s, std::size_t) { s.SetString(longKey, "x"); },
       "'" + longKey.substr(0, 80) + "'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder tmp;
    const auto file = tmp / "prefs.db";
    KeyValueStore store(file);
    store.SetString("name", "Ada");
    ASSERT_TRUE(store.Save()) << store.LastError();
    // Lowered only after "Ada" is saved, so each case starts from a good value that the refusal
    // must leave alone.
    store.LowerLengthLimit(kLimit);
    const std::size_t max = store.MaxEntryBytes();
    // max is unsigned: below 4, max - 4 would wrap round to a huge length, and at 4 the longest
    // text would be empty.
    ASSERT_GT(max, 4u);
    ASSERT_LE(max, static_cast<std::size_t>(kLimit));

    c.set(store, max);
    EXPECT_EQ(store.GetString("name"), "Ada");
    EXPECT_FALSE(store.HasKey(longKey));
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_NE(store.LastError().find("for key " + c.key), std::string::npos) << store.LastError();
    EXPECT_NE(store.LastError().find("keeps its previous value"), std::string::npos) << store.LastError();
    // A key that long cannot be in the file: deleting it is no change to save.
    store.DeleteKey(longKey);
    store.SetInt("LoadSave", 2);
    EXPECT_TRUE(store.Save()) << store.LastError();
    // The longest entry that fits is saved whole.
    const std::string longest(max - 4, 'y');
    // 4 bytes of key and max - 4 bytes of text make exactly max, the upper edge that must still be
    // accepted.
    store.SetString("name", longest);
    // Compared inside EXPECT_TRUE so that a failure does not print thousands of bytes, as
    // EXPECT_EQ would.
    EXPECT_TRUE(store.GetString("name") == longest);
    EXPECT_TRUE(store.Save()) << store.LastError();

    // The first store is still open, so these values come from what Save wrote and not from a save
    // in its destructor.
    KeyValueStore reopened(file);
    EXPECT_EQ(reopened.GetInt("LoadSave"), 2);
    EXPECT_TRUE(reopened.GetString("name") == longest);
  }
}

TEST(KeyValueStoreTest, DestructorSavesPendingChanges) {
  TempFolder tmp;
  const auto file = tmp / "prefs.db";
  {
    KeyValueStore store(file);
    store.SetInt("LoadSave", 2);
    store.SetString("car", "suv");
    // Proves that the changes are still pending when the scope ends; there is no Save call, so
    // only the destructor can write them.
    EXPECT_TRUE(store.HasUnsavedChanges());
  }
  KeyValueStore store(file);
  EXPECT_EQ(store.GetInt("LoadSave"), 2);
  EXPECT_EQ(store.GetString("car"), "suv");
}

TEST(KeyValueStoreTest, OpenSavesTheFileItLeaves) {
  TempFolder tmp;
  KeyValueStore store(tmp / "a.db");
  store.SetInt("LoadSave", 1);
  // Opening another file has to save the pending value to a.db first and then drop it from memory:
  // b.db starts without the key, and going back to a.db finds it again.
  ASSERT_TRUE(store.Open(tmp / "b.db"));
  EXPECT_FALSE(store.HasKey("LoadSave"));
  ASSERT_TRUE(store.Open(tmp / "a.db"));
  EXPECT_EQ(store.GetInt("LoadSave"), 1);
}

TEST(KeyValueStoreTest, StoreWithoutFileWorksInMemoryAndSaveSaysWhy) {
  TempFolder tmp;
  // A regular file cannot hold folders, so any path below it fails to open, even for a user whom
  // permissions do not stop.
  store_test::WriteBytes(tmp / "blocker", "a file where a folder should be");
  struct Case {
    const char* name;
    // A factory rather than a finished store, so that each store is built inside the loop, under
    // the trace that names its case.
    std::function<std::unique_ptr<KeyValueStore>()> make;
    std::string mentioned;  // in LastError after Save
  };
  const std::vector<Case> cases = {
      {"default", [] { return std::make_unique<KeyValueStore>(); }, "no file"},
      {"InMemory",
       [] { return std::unique_ptr<KeyValueStore>(new KeyValueStore(KeyValueStore::InMemory())); },
       "no file"},
      {"empty path", [] { return std::make_unique<KeyValueStore>(std::filesystem::path()); }, "no file"},
      {"folder cannot be made",
       [&] { return std::make_unique<KeyValueStore>(tmp / "blocker/saves/prefs.db"); },
       (tmp / "blocker/saves").string()},
      {"path is a folder", [&] { return std::make_unique<KeyValueStore>(tmp.path()); }, tmp.path().string()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto store = c.make();
    EXPECT_FALSE(store->IsPersistent());
    store->SetInt("LoadSave", 4);
    store->SetFloat("_hp", 12.5f);
    store->SetString("name", "Ada");
    store->DeleteKey("name");
    EXPECT_EQ(store->GetInt("LoadSave"), 4);
    EXPECT_EQ(store->GetFloat("_hp"), 12.5f);
    EXPECT_FALSE(store->HasKey("name"));
    // Save must report failure, as there is nowhere to write, and LastError must give the reason:
    // either that there is no file or the path that could not be used.
    EXPECT_FALSE(store->Save());
    EXPECT_NE(store->LastError().find(c.mentioned), std::string::npos) << store->LastError();
    EXPECT_EQ(store->GetInt("LoadSave"), 4);  // a failed save loses nothing
  }
  // The failed attempts must not have replaced or changed the file that stood in the way.
  EXPECT_EQ(store_test::ReadBytes(tmp / "blocker"), "a file where a folder should be");
}

TEST(KeyValueStoreTest, FailedCommitWritesNothingAndKeepsValuesForTheNextSave) {
  TempFolder tmp;
  const auto file = tmp / "prefs.db";
  KeyValueStore store(file);
  store.SetInt("LoadSave", 1);
  ASSERT_TRUE(store.Save());
  // Another program makes one row of the next save fail, after rows before it
  // in the same transaction were already written.
  RawSql(file,
         "CREATE TRIGGER refuse BEFORE INSERT ON kv WHEN NEW.key = 'zz_poison' "
         "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END;");
  store.SetInt("LoadSave", 2);
  store.SetFloat("_hp", 10.0f);
  store.SetInt("zz_poison", 3);
  EXPECT_FALSE(store.Save());
  EXPECT_NE(store.LastError().find("refused by the test"), std::string::npos) << store.LastError();
  EXPECT_NE(store.LastError().find(file.string()), std::string::npos) << store.LastError();
  EXPECT_TRUE(store.HasUnsavedChanges());
  EXPECT_EQ(store.GetInt("LoadSave"), 2);
  EXPECT_EQ(store.GetFloat("_hp"), 10.0f);
  // The row still holds 1 from the first save and "_hp" is absent, so the whole failed transaction
  // was undone, not just the refused row.
  EXPECT_EQ(RawSql(file, "SELECT group_concat(key || '=' || value) FROM kv"), "LoadSave=1");

  RawSql(file, "DROP TRIGGER refuse");
  // Nothing is set again before this save: the three changes that stayed pending are enough for it
  // to succeed.
  ASSERT_TRUE(store.Save()) << store.LastError();
  KeyValueStore reopened(file);
  EXPECT_EQ(reopened.GetInt("LoadSave"), 2);
  EXPECT_EQ(reopened.GetFloat("_hp"), 10.0f);
  EXPECT_EQ(reopened.GetInt("zz_poison"), 3);
}

TEST(KeyValueStoreTest, RowsTheGameCannotUseAreIgnoredAndLeftInTheFile) {
  TempFolder tmp;
  const auto file = tmp / "prefs.db";
  {
    KeyValueStore store(file);
    // Saved by the destructor at the end of this scope, which also creates the table that the raw
    // INSERT below needs.
    store.SetInt("LoadSave", 5);
  }
  // Four rows that no getter could return: a blob, an integer of 2^40 that does not fit in an int,
  // a number SQLite reads as infinity, and 1e300, finite as a double but far above the largest
  // float, about 3.4e38.
  RawSql(file,
         "INSERT INTO kv VALUES ('blob', x'00ff'), ('wide_int', 1099511627776), "
         "('inf', 1e999), ('beyond_float', 1e300)");
  {
    KeyValueStore store(file);
    ASSERT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.Count(), 1u);
    EXPECT_EQ(store.GetInt("LoadSave"), 5);
    EXPECT_FALSE(store.HasKey("wide_int"));
    EXPECT_EQ(store.GetFloat("beyond_float", 1.0f), 1.0f);
    EXPECT_NE(store.LastError().find("4 value"), std::string::npos) << store.LastError();
    store.SetInt("Watersuv", 1);
    ASSERT_TRUE(store.Save());
  }
  // LoadSave, Watersuv and the four ignored rows make 6: saving writes the changed key and does
  // not clear out rows the store could not load.
  EXPECT_EQ(RawSql(file, "SELECT count(*) FROM kv"), "6");
}

TEST(KeyValueStoreTest, DefaultFolderPrefersAbsoluteXdgDataHomeThenHome) {
  // Remembers an environment variable and puts it back on destruction, so later tests in the same
  // process see the old value even if a check fails. The optional keeps "not set" apart from "set
  // to empty".
  struct Env {
    const char* name;
    std::optional<std::string> saved;
    explicit Env(const char* n) : name(n) {
      // Copied into a string, because the memory getenv points to may change once the variable is
      // set again.
      if (const char* v = getenv(n)) saved = v;
    }
    ~Env() { saved ? setenv(name, saved->c_str(), 1) : unsetenv(name); }
    // Null removes the variable; an empty text sets it to empty, which is a separate case in the
    // table.
    void Set(const char* v) const { v ? setenv(name, v, 1) : unsetenv(name); }
  };
  const Env xdg("XDG_DATA_HOME"), home("HOME");
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // An unset, empty or relative XDG_DATA_HOME falls through to HOME; with neither variable the
  // result is a relative path, just the given name.
  const Case cases[] = {
      {"/data/xdg", "/home/ada", "/data/xdg/RoadGame"},
      {nullptr, "/home/ada", "/home/ada/.local/share/RoadGame"},
      {"", "/home/ada", "/home/ada/.local/share/RoadGame"},
      {"relative/xdg", "/home/ada", "/home/ada/.local/share/RoadGame"},
      {nullptr, nullptr, "RoadGame"},
  };
  for (const auto& c : cases) {
    // Null is replaced before it is joined on, since adding a null char pointer to a std::string
    // is undefined.
    SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.xdg ? c.xdg : "<unset>") +
                 " HOME=" + (c.home ? c.home : "<unset>"));
    xdg.Set(c.xdg);
    home.Set(c.home);
    EXPECT_EQ(KeyValueStore::DefaultFolder("RoadGame"), std::filesystem::path(c.expected));
  }
}

}  // namespace
