#include "engine/store/KeyValueStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <memory>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/MessageText.h"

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

// SQLite's length limit covers a whole row: a header of at most three varints
// of up to 9 bytes each (its own size and one type per column), then the key
// and the value.
constexpr std::size_t kRowHeaderBytes = 3 * 9;
// A number is stored in at most 8 bytes (an int as an integer, a float as a
// double).
constexpr std::size_t kNumberBytes = 8;

struct StmtDeleter {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

Stmt Prepare(sqlite3* db, const char* sql, int& rc) {
  sqlite3_stmt* s = nullptr;
  rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  return Stmt(s);
}

std::string QuotedPath(const fs::path& p) { return "'" + p.string() + "'"; }

// A key as shown in a message: keys may hold line breaks or a megabyte of text.
std::string KeyText(std::string_view key) { return engine::Quoted(key, 80); }

std::string Reason(int err) {
  if (err == EACCES || err == EPERM) return "permission denied";
  return std::generic_category().message(err);
}

std::string Reason(const std::error_code& ec) {
  if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted) return "permission denied";
  return ec.message();
}

// For the effective user, as the file system will judge the game's own calls;
// 0 when allowed, otherwise the errno that says why not.
int Denied(const fs::path& p, int mode) {
  return faccessat(AT_FDCWD, p.c_str(), mode, AT_EACCESS) == 0 ? 0 : errno;
}

// The first existing folder on the way to `folder` that we may not pass
// through, or empty. Missing folders are not this function's business: they
// are created (or fail to be) later.
fs::path FolderNotEntered(const fs::path& folder) {
  std::error_code ec;
  const fs::path full = fs::absolute(folder, ec);
  if (ec) return {};
  fs::path prefix;
  for (const fs::path& part : full) {
    prefix /= part;
    struct stat st {};
    if (::stat(prefix.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
    if (Denied(prefix, X_OK) == EACCES) return prefix;
  }
  return {};
}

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
// name not yet taken; a missing `file` leaves just its companions to move.
// Returns the new name, or empty with `why` set.
fs::path MoveAside(const fs::path& file, std::string& why) {
  const std::string base = file.string() + ".corrupt-" + UtcStamp();
  fs::path aside = base;
  for (int n = 2; Exists(aside) || Exists(aside.string() + "-wal"); ++n) aside = base + "-" + std::to_string(n);
  std::error_code ec;
  if (Exists(file)) {
    fs::rename(file, aside, ec);
    if (ec) {
      why = Reason(ec);
      return {};
    }
  }
  for (const char* suffix : kCompanions) {
    const fs::path from = file.string() + suffix;
    if (!Exists(from)) continue;
    fs::rename(from, aside.string() + suffix, ec);
    if (ec) {
      why = QuotedPath(from) + " could not be moved: " + Reason(ec);
      return {};
    }
  }
  return aside;
}

std::uint64_t SizeOrZero(const fs::path& p) {
  std::error_code ec;
  const std::uintmax_t n = fs::file_size(p, ec);
  return ec ? 0 : n;
}

std::uint32_t BigEndian32(const unsigned char* b) {
  return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
}

// Why `file` cannot be a whole database although SQLite would open it without
// a word, or empty. SQLite reads bytes missing at the end as zeros, so a file
// cut short inside its last page passes its checks with a value changed; and it
// deletes a -wal file that it finds beside an empty or missing database file.
// An empty file (and no -wal file) is a new store, not a damaged one.
std::string CutShort(const fs::path& file) {
  const std::uint64_t wal = SizeOrZero(file.string() + "-wal");
  struct stat st {};
  const bool found = ::stat(file.c_str(), &st) == 0;
  const int statError = found ? 0 : errno;
  if (!found || st.st_size == 0) {
    // Our files always hold their first page before a -wal file is made.
    if (wal > 0 && (found || statError == ENOENT))
      return std::string("its -wal file holds changes, but the file itself is ") + (found ? "empty" : "missing");
    return {};
  }
  const auto size = static_cast<std::uint64_t>(st.st_size);
  unsigned char header[100] = {};
  std::size_t got = 0;
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};  // SQLite says why, or the caller already has
  for (ssize_t n; got < sizeof header && (n = ::read(fd, header + got, sizeof header - got)) > 0;)
    got += static_cast<std::size_t>(n);
  ::close(fd);
  // SQLite takes a file of one byte for an empty database, and would write
  // over it.
  if (size < sizeof header)
    return "it is too short to be a database: " + std::to_string(size) + " bytes, less than the 100-byte header";
  // Not a SQLite file at all: SQLite says so itself.
  if (got < 16 || std::memcmp(header, "SQLite format 3", 16) != 0) return {};
  const std::uint32_t stored = (std::uint32_t{header[16]} << 8) | header[17];
  const std::uint32_t pageSize = stored == 1 ? 65536 : stored;
  if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) return {};  // SQLite: not a database
  // SQLite writes whole pages only, whatever it is killed in the middle of.
  if (size % pageSize != 0)
    return "it is cut short: " + std::to_string(size) + " bytes is not a whole number of " + std::to_string(pageSize) +
           "-byte pages";
  // The header's page count holds when its change counter matches the
  // version it was written for. While a -wal or -journal file holds changes
  // another connection may be midway through copying them in, page 1 first,
  // so only a file with neither is held to it.
  const std::uint32_t pages = BigEndian32(header + 28);
  const bool countValid = pages != 0 && BigEndian32(header + 24) == BigEndian32(header + 92);
  if (countValid && wal == 0 && SizeOrZero(file.string() + "-journal") == 0 && size / pageSize < pages)
    return "it is cut short: it holds " + std::to_string(size / pageSize) + " of the " + std::to_string(pages) +
           " pages its header counts";
  return {};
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
  lengthLimit_ = kSqliteDefaultLength;

  auto memoryOnly = [this](std::string reason, const char* tail = "; keeping values in memory only") {
    noFileReason_ = std::move(reason);
    Fail("KeyValueStore: " + noFileReason_ + tail);
    LogError(error_);
    return false;
  };
  if (file.empty()) return memoryOnly("no file was given");

  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  if (const fs::path shut = FolderNotEntered(folder); !shut.empty())
    return memoryOnly("folder " + QuotedPath(shut) + " cannot be entered (permission denied)");
  if (file.has_parent_path()) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return memoryOnly("folder " + QuotedPath(folder) + " could not be created: " + Reason(ec));
  }

  std::error_code ec;
  const auto type = fs::status(file, ec).type();
  if (ec && type != fs::file_type::not_found) return memoryOnly(QuotedPath(file) + " cannot be looked at: " + Reason(ec));
  // Only ever a regular file: a folder or a device must not be "moved aside".
  if (type != fs::file_type::not_found && type != fs::file_type::regular)
    return memoryOnly(QuotedPath(file) + " is not a regular file");
  const bool exists = type == fs::file_type::regular;
  if (exists) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    const int openError = errno;
    if (fd < 0) return memoryOnly(QuotedPath(file) + " cannot be read (" + Reason(openError) + ")");
    ::close(fd);
  }

  // A file we may read but not write is loaded all the same, and left as it is.
  const int folderDenied = Denied(folder, W_OK | X_OK);
  std::string cannotSave;
  if (folderDenied) {
    cannotSave = "folder " + QuotedPath(folder) + " is not writable (" + Reason(folderDenied) + ")";
    if (!exists) return memoryOnly(QuotedPath(file) + " cannot be made: " + cannotSave);
  } else if (const int fileDenied = exists ? Denied(file, W_OK) : 0) {
    cannotSave = QuotedPath(file) + " is not writable (" + Reason(fileDenied) + ")";
  }

  ValueMap loaded;
  std::string why;
  Outcome outcome = cannotSave.empty() ? OpenFile(file, true, loaded, why) : ReadCopy(loaded, why);
  std::string recovered;
  if (outcome == Outcome::Unreadable) {
    if (folderDenied)
      return memoryOnly(QuotedPath(file) + " is unreadable (" + why + ") and cannot be moved aside: " + cannotSave,
                        "; left it untouched and keeping values in memory only");
    std::string moveWhy;
    const fs::path aside = MoveAside(file, moveWhy);
    if (aside.empty())
      return memoryOnly(QuotedPath(file) + " is unreadable (" + why + ") and could not be moved aside: " + moveWhy,
                        "; left it untouched and keeping values in memory only");
    recovered = "KeyValueStore: " + QuotedPath(file) + " was unreadable (" + why + "); moved " +
                (exists ? "it to " + QuotedPath(aside) : "its -wal file to " + QuotedPath(aside.string() + "-wal")) +
                " and started an empty store";
    loaded.clear();
    cannotSave.clear();  // the fresh file is ours to write
    outcome = OpenFile(file, true, loaded, why);
  }
  if (outcome != Outcome::Ok) return memoryOnly(QuotedPath(file) + " could not be opened: " + why);
  values_ = std::move(loaded);
  if (!cannotSave.empty()) {
    noFileReason_ = cannotSave;
    Fail("KeyValueStore: loaded " + QuotedPath(file) + ", but the game cannot save there: " + cannotSave +
         (why.empty() ? "" : "; " + why));
    LogError(error_);
    return false;
  }
  if (!db_) {
    noFileReason_ = QuotedPath(file) + ": " + why;
    Fail("KeyValueStore: " + noFileReason_ + "; its values are loaded but changes cannot be saved");
    LogError(error_);
    return false;
  }
  if (!recovered.empty()) {
    Fail(recovered);
    LogError(error_);
  } else if (!why.empty()) {
    // Rows we could not use are left in the file untouched.
    Fail("KeyValueStore: " + QuotedPath(file) + ": " + why);
    LogWarning(error_);
  }
  return db_ != nullptr;
}

KeyValueStore::Outcome KeyValueStore::ReadCopy(ValueMap& loaded, std::string& why) {
  // SQLite cannot read a WAL file without making a -shm file beside it, nor
  // roll back a hot journal without writing; a copy lets it do both where it
  // may, and the original is never written to.
  std::error_code ec;
  std::string folder = (fs::temp_directory_path(ec) / "kvstore-read-XXXXXX").string();
  if (ec || mkdtemp(folder.data()) == nullptr) {
    const int error = errno;
    why = "no temporary folder to read a copy in: " + (ec ? Reason(ec) : Reason(error));
    return Outcome::Failed;
  }
  const fs::path copy = fs::path(folder) / "copy.db";
  Outcome outcome = Outcome::Ok;
  for (const char* suffix : {"", "-wal", "-journal"}) {
    const fs::path from = path_.string() + suffix;
    if (*suffix && !Exists(from)) continue;
    fs::copy_file(from, copy.string() + suffix, ec);
    if (ec) {
      why = "reading a copy failed: " + QuotedPath(from) + " could not be copied: " + Reason(ec);
      outcome = Outcome::Failed;
      break;
    }
  }
  if (outcome == Outcome::Ok) outcome = OpenFile(copy, false, loaded, why);
  fs::remove_all(folder, ec);
  return outcome;
}

KeyValueStore::Outcome KeyValueStore::OpenFile(const fs::path& file, bool keep, ValueMap& loaded, std::string& why) {
  why.clear();
  if (std::string cut = CutShort(file); !cut.empty()) {
    why = std::move(cut);
    return Outcome::Unreadable;
  }
  // Absolute, so that a relative name starting with "file:" is never taken
  // for a URI by a SQLite built to accept those.
  std::error_code ec;
  const fs::path full = fs::absolute(file, ec);
  sqlite3* db = nullptr;
  // A copy is never created here: a missing copy is an error.
  const int flags = keep ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READWRITE;
  int rc = sqlite3_open_v2(ec ? file.c_str() : full.c_str(), &db, flags, nullptr);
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
  lengthLimit_ = static_cast<std::size_t>(sqlite3_limit(db, SQLITE_LIMIT_LENGTH, -1));

  {
    Stmt check = Prepare(db, "PRAGMA quick_check", rc);
    if (rc != SQLITE_OK) return failRc(rc, "check");
    rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return failRc(rc, "check");
    const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!first || std::string_view(first) != "ok")
      // SQLite's report may run over several lines, and names what it found
      // in the file: one line, cut short, for the message.
      return fail(Outcome::Unreadable, "check: " + (first ? Printable(first, kMostLibraryBytes) : "no answer"));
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

  if (!keep && !ours) {
    // A copy with nothing in it: nothing to load.
    sqlite3_close_v2(db);
    return Outcome::Ok;
  }

  // WAL keeps a killed save from touching the main file; FULL makes a true
  // Save() mean the values are on the disk, not just handed to the kernel.
  // A file system without WAL support still gets atomic commits from the
  // rollback journal, so a refused WAL is not an error.
  if (keep) {
    rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (IsDamage(rc)) return failRc(rc, "set journal mode");
    sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  }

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

  if (skipped) why = std::to_string(skipped) + " value(s) of a type or range this game cannot use were ignored";
  if (!keep) {
    sqlite3_close_v2(db);
    return Outcome::Ok;
  }
  if (sqlite3_db_readonly(db, "main") == 1) {
    // The values are loaded; only saving is impossible. db_ stays empty.
    return fail(Outcome::Ok, "the file is read-only");
  }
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

std::size_t KeyValueStore::MaxEntryBytes() const {
  return lengthLimit_ > kRowHeaderBytes ? lengthLimit_ - kRowHeaderBytes : 0;
}

void KeyValueStore::LowerLengthLimit(int bytes) {
  if (bytes < 0 || static_cast<std::size_t>(bytes) >= lengthLimit_) return;
  if (!db_) {
    lengthLimit_ = static_cast<std::size_t>(bytes);
    return;
  }
  sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, bytes);
  lengthLimit_ = static_cast<std::size_t>(sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, -1));
}

bool KeyValueStore::Fits(std::string_view key, std::size_t valueBytes) {
  const std::size_t max = MaxEntryBytes();
  if (key.size() <= max && valueBytes <= max - key.size()) return true;
  Fail("KeyValueStore: refused to store " + std::to_string(key.size() + valueBytes) + " bytes for key " + KeyText(key) +
       ": a key and its value may hold at most " + std::to_string(max) +
       " bytes together in the file; it keeps its previous value");
  return false;
}

void KeyValueStore::SetInt(std::string_view key, int value) {
  if (Fits(key, kNumberBytes)) Put(key, Value(value));
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
  if (!Fits(key, kNumberBytes)) return;
  if (!std::isfinite(value)) {
    Fail("KeyValueStore: refused to store " + std::string(std::isnan(value) ? "NaN" : "an infinite value") +
         " for key " + KeyText(key) + "; it keeps its previous value");
    return;
  }
  Put(key, Value(value));
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  // Checked before the copy: the text may be the gigabyte that does not fit.
  if (Fits(key, value.size())) Put(key, Value(std::string(value)));
}

bool KeyValueStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::string_view KeyValueStore::TypeName(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return {};
  constexpr std::string_view kNames[] = {"int", "float", "text"};
  return kNames[it->second.index()];
}

void KeyValueStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
  // Marked even when not loaded: the file may hold a row we could not use.
  // A key too long for SQLite to take cannot be in the file, and binding it
  // would fail every later save.
  if (key.size() <= lengthLimit_) MarkDirty(key);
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
    Fail("KeyValueStore: saving to " + QuotedPath(path_) + " failed: " + DbError(db_) +
         "; nothing of this save was written and the values are kept in memory");
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }
  dirty_.clear();
  clearAll_ = false;
  return true;
}

}  // namespace engine
