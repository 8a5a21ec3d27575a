#include "engine/store/KeyValueStore.h"

#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <memory>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// STRICT with an ANY column keeps each value exactly as bound: no affinity
// turns the text "12" into an integer or a float 3.0 into the integer 3.
constexpr const char* kCreateSchema =
    "CREATE TABLE IF NOT EXISTS kv("
    "key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, WITHOUT ROWID;"
    "PRAGMA user_version = 1;";

// Another instance of the game may be writing; wait a little before giving up.
constexpr int kBusyTimeoutMs = 2000;

struct StmtDeleter {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

Stmt Prepare(sqlite3* db, const char* sql, int& rc) {
  sqlite3_stmt* s = nullptr;
  rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  return Stmt(s);
}

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

std::string DbError(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// Damage or a foreign file, as opposed to a lock, a full disk or permissions.
bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

// SQLite keeps a database's pending pages beside it under these names.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// Renames `file` (and its companions, so the pair still opens in sqlite3) to a
// name not yet taken. Returns the new name, or empty with `why` set.
fs::path MoveAside(const fs::path& file, std::string& why) {
  const std::string base = file.string() + ".corrupt-" + UtcStamp();
  fs::path aside = base;
  for (int n = 2; Exists(aside) || Exists(aside.string() + "-wal"); ++n) aside = base + "-" + std::to_string(n);
  std::error_code ec;
  fs::rename(file, aside, ec);
  if (ec) {
    why = ec.message();
    return {};
  }
  for (const char* suffix : kCompanions) {
    const fs::path from = file.string() + suffix;
    if (Exists(from)) fs::rename(from, aside.string() + suffix, ec);
  }
  return aside;
}

using Value = std::variant<int, float, std::string>;

bool SameValue(const Value& a, const Value& b) {
  if (a.index() != b.index()) return false;
  // Bitwise, so that -0 replacing 0 still counts as a change.
  if (auto* fa = std::get_if<float>(&a))
    return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  return a == b;
}

}  // namespace

KeyValueStore::KeyValueStore() = default;

KeyValueStore::KeyValueStore(const fs::path& file) { Open(file); }

KeyValueStore::~KeyValueStore() {
  try {
    Close();
  } catch (...) {
    // Out of memory while saving on the way out: nothing better to do than keep
    // the last save that made it.
  }
}

fs::path KeyValueStore::DefaultFolder(std::string_view gameName) {
  const fs::path game{gameName};
  // Relative values are to be ignored, so a stray "XDG_DATA_HOME=." cannot
  // scatter saves across whatever folder the game was started from.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / game;
  const char* home = std::getenv("HOME");
  if (home && *home) return fs::path(home) / ".local" / "share" / game;
  return game;
}

bool KeyValueStore::Open(const fs::path& file) {
  Close();
  path_ = file;
  error_.clear();
  noFileReason_.clear();
  values_.clear();
  dirty_.clear();
  clearAll_ = false;

  if (file.empty()) {
    noFileReason_ = "no file was given";
    Fail("KeyValueStore: no file was given; keeping values in memory only");
    LogError(error_);
    return false;
  }
  if (file.has_parent_path()) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
      noFileReason_ = "folder " + Quoted(file.parent_path()) + " could not be created: " + ec.message();
      Fail("KeyValueStore: " + noFileReason_ + "; keeping values in memory only");
      LogError(error_);
      return false;
    }
  }

  {
    // Only ever a regular file: a folder or a device must not be "moved aside".
    std::error_code ec;
    const auto type = fs::status(file, ec).type();
    if (type != fs::file_type::not_found && type != fs::file_type::regular) {
      noFileReason_ = Quoted(file) + " is not a regular file";
      Fail("KeyValueStore: " + noFileReason_ + "; keeping values in memory only");
      LogError(error_);
      return false;
    }
  }

  ValueMap loaded;
  std::string why;
  Outcome outcome = OpenFile(loaded, why);
  std::string recovered;
  if (outcome == Outcome::Unreadable) {
    std::string moveWhy;
    const fs::path aside = MoveAside(file, moveWhy);
    if (aside.empty()) {
      noFileReason_ = Quoted(file) + " is unreadable (" + why + ") and could not be moved aside: " + moveWhy;
      Fail("KeyValueStore: " + noFileReason_ + "; left it untouched and keeping values in memory only");
      LogError(error_);
      return false;
    }
    recovered = "KeyValueStore: " + Quoted(file) + " was unreadable (" + why + "); moved it to " + Quoted(aside) +
                " and started an empty store";
    loaded.clear();
    outcome = OpenFile(loaded, why);
  }
  if (outcome != Outcome::Ok) {
    noFileReason_ = Quoted(file) + " could not be opened: " + why;
    Fail("KeyValueStore: " + noFileReason_ + "; keeping values in memory only");
    LogError(error_);
    return false;
  }
  values_ = std::move(loaded);
  if (!db_) {
    noFileReason_ = Quoted(file) + ": " + why;
    Fail("KeyValueStore: " + noFileReason_ + "; its values are loaded but changes cannot be saved");
    LogError(error_);
    return false;
  }
  if (!recovered.empty()) {
    Fail(recovered);
    LogError(error_);
  } else if (!why.empty()) {
    // Rows we could not use are left in the file untouched.
    Fail("KeyValueStore: " + Quoted(file) + ": " + why);
    LogWarning(error_);
  }
  return db_ != nullptr;
}

KeyValueStore::Outcome KeyValueStore::OpenFile(ValueMap& loaded, std::string& why) {
  why.clear();
  // Absolute, so that a relative name starting with "file:" is never taken
  // for a URI by a SQLite built to accept those.
  std::error_code ec;
  const fs::path full = fs::absolute(path_, ec);
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(ec ? path_.c_str() : full.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // From here on every return closes `db` unless it is handed to db_.
  auto fail = [&](Outcome outcome, std::string text) {
    why = std::move(text);
    sqlite3_close_v2(db);
    return outcome;
  };
  auto failRc = [&](int code, const std::string& what) {
    return fail(IsDamage(code) ? Outcome::Unreadable : Outcome::Failed, what + ": " + DbError(db));
  };
  if (rc != SQLITE_OK) return failRc(rc, "open");
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);

  {
    Stmt check = Prepare(db, "PRAGMA quick_check", rc);
    if (rc != SQLITE_OK) return failRc(rc, "check");
    rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return failRc(rc, "check");
    const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!first || std::string_view(first) != "ok")
      return fail(Outcome::Unreadable, std::string("check: ") + (first ? first : "no answer"));
  }

  // Our table exactly as kCreateSchema makes it, or a file with nothing in it.
  auto schema = [&](bool& empty, bool& ours) {
    empty = ours = false;
    Stmt count = Prepare(db, "SELECT count(*) FROM sqlite_schema", rc);
    if (rc != SQLITE_OK || (rc = sqlite3_step(count.get())) != SQLITE_ROW) return false;
    empty = sqlite3_column_int64(count.get(), 0) == 0;
    Stmt table = Prepare(db,
                         "SELECT count(*) FROM pragma_table_list WHERE schema = 'main' AND name = 'kv' "
                         "AND type = 'table' AND ncol = 2 AND wr = 1 AND strict = 1",
                         rc);
    if (rc != SQLITE_OK || (rc = sqlite3_step(table.get())) != SQLITE_ROW) return false;
    const bool tableOk = sqlite3_column_int64(table.get(), 0) == 1;
    Stmt columns = Prepare(db,
                           "SELECT count(*) FROM pragma_table_info('kv') WHERE "
                           "(cid = 0 AND name = 'key' AND type = 'TEXT' AND pk = 1) OR "
                           "(cid = 1 AND name = 'value' AND type = 'ANY' AND pk = 0)",
                           rc);
    if (rc != SQLITE_OK || (rc = sqlite3_step(columns.get())) != SQLITE_ROW) return false;
    ours = tableOk && sqlite3_column_int64(columns.get(), 0) == 2;
    rc = SQLITE_OK;
    return true;
  };
  bool empty = false, ours = false;
  if (!schema(empty, ours)) return failRc(rc, "read schema");
  // Only now may the file be written to: switching a foreign database to WAL
  // would change the very bytes we promise to keep when moving it aside.
  if (!ours && !empty) return fail(Outcome::Unreadable, "it holds tables of another program");

  // WAL keeps a killed save from touching the main file; FULL makes a true
  // Save() mean the values are on the disk, not just handed to the kernel.
  // A file system without WAL support still gets atomic commits from the
  // rollback journal, so a refused WAL is not an error.
  rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  if (IsDamage(rc)) return failRc(rc, "set journal mode");
  sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);

  if (!ours) {
    rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, kCreateSchema, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      const std::string text = "create table: " + DbError(db);
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      return fail(IsDamage(rc) ? Outcome::Unreadable : Outcome::Failed, text);
    }
    if (!schema(empty, ours)) return failRc(rc, "read schema");
    if (!ours) return fail(Outcome::Failed, "the table just created does not read back");
  }

  Stmt rows = Prepare(db, "SELECT key, value FROM kv", rc);
  if (rc != SQLITE_OK) return failRc(rc, "read");
  std::size_t skipped = 0;
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
    sqlite3_stmt* r = rows.get();
    const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(r, 0));
    std::string key(k ? k : "", k ? static_cast<std::size_t>(sqlite3_column_bytes(r, 0)) : 0);
    switch (sqlite3_column_type(r, 1)) {
      case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(r, 1);
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
          ++skipped;
          break;
        }
        loaded.insert_or_assign(std::move(key), Value(static_cast<int>(v)));
        break;
      }
      case SQLITE_FLOAT: {
        const double v = sqlite3_column_double(r, 1);
        // Converting an out-of-range double to float is undefined, and a
        // non-finite one would be refused by SetFloat anyway.
        if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) {
          ++skipped;
          break;
        }
        loaded.insert_or_assign(std::move(key), Value(static_cast<float>(v)));
        break;
      }
      case SQLITE_TEXT: {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(r, 1));
        const auto n = static_cast<std::size_t>(sqlite3_column_bytes(r, 1));
        loaded.insert_or_assign(std::move(key), Value(std::string(t ? t : "", t ? n : 0)));
        break;
      }
      default:  // a blob: not something this game writes
        ++skipped;
        break;
    }
  }
  if (rc != SQLITE_DONE) return failRc(rc, "read");
  rows.reset();

  if (sqlite3_db_readonly(db, "main") == 1) {
    // The values are loaded; only saving is impossible. db_ stays empty.
    return fail(Outcome::Ok, "the file is read-only");
  }
  if (skipped) why = std::to_string(skipped) + " value(s) of a type or range this game cannot use were ignored";
  db_ = db;
  return Outcome::Ok;
}

void KeyValueStore::Close() {
  if (!db_) return;
  if (HasUnsavedChanges() && !Save()) LogError(error_);
  // Closing the last connection folds the WAL back into the file.
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

int KeyValueStore::GetInt(std::string_view key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  auto* v = std::get_if<int>(&it->second);
  return v ? *v : def;
}

float KeyValueStore::GetFloat(std::string_view key, float def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  auto* v = std::get_if<float>(&it->second);
  return v ? *v : def;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(def);
  auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(def);
}

void KeyValueStore::SetInt(std::string_view key, int value) { Put(key, Value(value)); }

void KeyValueStore::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    Fail("KeyValueStore: refused to store " + std::string(std::isnan(value) ? "NaN" : "an infinite value") +
         " for key '" + std::string(key) + "'; it keeps its previous value");
    return;
  }
  Put(key, Value(value));
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  Put(key, Value(std::string(value)));
}

bool KeyValueStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void KeyValueStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
  // Marked even when not loaded: the file may hold a row we could not use.
  MarkDirty(key);
}

void KeyValueStore::DeleteAll() {
  values_.clear();
  dirty_.clear();
  clearAll_ = true;
}

void KeyValueStore::Put(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    if (SameValue(it->second, value)) return;
    it->second = std::move(value);
  }
  MarkDirty(key);
}

void KeyValueStore::MarkDirty(std::string_view key) {
  if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

void KeyValueStore::Fail(std::string message) { error_ = std::move(message); }

bool KeyValueStore::Save() {
  if (!db_) {
    Fail(noFileReason_.empty() ? "KeyValueStore: nothing saved: this store has no file (in memory only)"
                               : "KeyValueStore: nothing saved: " + noFileReason_ + "; values are in memory only");
    return false;
  }
  if (!HasUnsavedChanges()) return true;

  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK && clearAll_) rc = sqlite3_exec(db_, "DELETE FROM kv", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) {
    int prc = SQLITE_OK;
    Stmt upsert = Prepare(db_,
                          "INSERT INTO kv(key, value) VALUES(?1, ?2) "
                          "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                          prc);
    int drc = SQLITE_OK;
    Stmt erase = Prepare(db_, "DELETE FROM kv WHERE key = ?1", drc);
    rc = prc != SQLITE_OK ? prc : drc;
    for (auto k = dirty_.begin(); rc == SQLITE_OK && k != dirty_.end(); ++k) {
      const std::string& key = *k;
      auto it = values_.find(key);
      sqlite3_stmt* s = it == values_.end() ? erase.get() : upsert.get();
      sqlite3_reset(s);
      sqlite3_clear_bindings(s);
      rc = sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
      if (rc == SQLITE_OK && it != values_.end()) {
        const Value& v = it->second;
        if (auto* i = std::get_if<int>(&v)) {
          rc = sqlite3_bind_int(s, 2, *i);
        } else if (auto* f = std::get_if<float>(&v)) {
          rc = sqlite3_bind_double(s, 2, static_cast<double>(*f));
        } else {
          const std::string& text = std::get<std::string>(v);
          rc = sqlite3_bind_text64(s, 2, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
      }
      if (rc == SQLITE_OK) rc = sqlite3_step(s) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db_);
      // Let go of the bound text before the map can change.
      sqlite3_reset(s);
      sqlite3_clear_bindings(s);
    }
  }
  if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    Fail("KeyValueStore: saving to " + Quoted(path_) + " failed: " + DbError(db_) +
         "; nothing of this save was written and the values are kept in memory");
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }
  dirty_.clear();
  clearAll_ = false;
  return true;
}

}  // namespace engine
