#pragma once
// The game's small saved state: named ints, floats and texts in one SQLite file.
//
// Everything lives in an in-memory map loaded at Open, so a Set is seen by the
// next Get at once and Gets never touch the disk. Changes are written only by
// Save(), all of them in one SQLite transaction: a crash or a kill at any
// moment leaves either the whole previous save or the whole new one on disk.
// Changes not yet saved are lost if the process dies; the destructor saves them,
// so a normal quit keeps them.
//
// Values keep the type they were set with. Reading a key as another type gives
// the caller's default, as if the key were missing: a float slider read as an
// int would otherwise silently round, and text "12" read as an int would hide a
// typo in a key name. Setting a key with another type replaces the value and its
// type. HasKey is true whatever the type.
//
// Floats must be finite. SetFloat refuses NaN and infinities (the old value
// stays and LastError() says why): a NaN hit points or odometer read back on
// every later start would poison the save for good, and SQLite cannot even hold
// a NaN (it turns it into NULL).
//
// Every key and value must fit in one row of the file: SQLite refuses a row
// longer than its length limit (about 1 GB), and would refuse it at every later
// Save, taking all other changes down with it. The setters refuse such a value
// at once (the old value stays and LastError() names the key), so a Save never
// fails for it.
//
// A file that cannot be read as our store (not SQLite, damaged, cut short, or
// SQLite with tables of some other program) is never deleted or overwritten: it
// is renamed to "<name>.corrupt-<UTC time>" together with its -wal, -shm and
// -journal files, one line naming both paths goes to the log and to
// LastError(), and the store starts empty on a fresh file. SQLite's own checks
// miss a file cut short by less than a page (it reads the missing bytes as
// zeros, so a value silently changes), and SQLite deletes a -wal file it finds
// beside an empty or missing database file, which may hold the only copy of the
// last save; both are caught before SQLite opens the file.
//
// A file that can be read but not written (the file or its folder is not
// writable) is loaded from a private copy in the temporary folder, so SQLite
// needs to create nothing beside it and also reads the newest save still in its
// -wal file. The original is left exactly as it is, never moved aside for
// being unwritable (a damaged one only when its folder can be written); one
// line says the game cannot save there and why, and Save() returns false.
//
// When no file can be used (default-constructed, InMemory(), a folder that
// cannot be created or entered, a file that cannot be read or opened) the store
// still works, in memory only, and Save() returns false with the reason in
// LastError().
//
// Not thread-safe: one owner, normally the main loop.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace engine {

class KeyValueStore {
 public:
  // A store with no file.
  KeyValueStore();
  // Same as default construction followed by Open(file).
  explicit KeyValueStore(const std::filesystem::path& file);
  // Saves pending changes (failures go to the log) and closes the file.
  ~KeyValueStore();

  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  static KeyValueStore InMemory() { return KeyValueStore(); }

  // $XDG_DATA_HOME/<gameName> when that variable holds an absolute path,
  // otherwise $HOME/.local/share/<gameName>; with neither, just <gameName>
  // (relative to the working folder). The folder is not created here.
  static std::filesystem::path DefaultFolder(std::string_view gameName);

  // Saves and closes the current file, then opens `file` (creating missing
  // folders and the file) and loads its values in place of the ones held so
  // far (a failed save of the old file is logged, and its values dropped).
  // True when the store is backed by the file afterwards, also after a damaged
  // file was moved aside; false when it fell back to memory only, with the
  // values of a file that can be read but not written loaded all the same
  // (LastError() says why). LastError() is cleared first, so after Open it
  // holds only what this Open ran into.
  bool Open(const std::filesystem::path& file);

  // True when Save() can write to a file.
  bool IsPersistent() const { return db_ != nullptr; }
  // The file last given to Open (empty for a store that never had one).
  const std::filesystem::path& Path() const { return path_; }

  int GetInt(std::string_view key, int def = 0) const;
  float GetFloat(std::string_view key, float def = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view def = "") const;

  void SetInt(std::string_view key, int value);
  // Refuses non-finite values; see the top of this file.
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  // The type a key holds, as a message names it: "int", "float" or "text";
  // empty when the key is absent.
  std::string_view TypeName(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  std::size_t Count() const { return values_.size(); }

  // Writes every change since the last successful Save in one transaction.
  // True when all values are on disk. On failure nothing of this Save is on
  // disk, the values stay in memory and the next Save tries again.
  bool Save();
  bool HasUnsavedChanges() const { return clearAll_ || !dirty_.empty(); }

  // The most recent problem (refused value, failed save, recovery at open);
  // empty when there was none since Open.
  std::string LastError() const { return error_; }

  // The most bytes a key and its value may hold together: SQLite's length limit
  // on the open connection, less room for the row's header.
  std::size_t MaxEntryBytes() const;
  // Lowers SQLite's length limit on the open connection (never raises it) until
  // the next Open, so that a test reaches the real limit without a gigabyte of
  // text. Lower it before setting values: longer ones already held would fail
  // to save.
  void LowerLengthLimit(int bytes);

 private:
  using Value = std::variant<int, float, std::string>;
  using ValueMap = std::map<std::string, Value, std::less<>>;
  enum class Outcome { Ok, Unreadable, Failed };

  // Opens `file`, checks it and reads its rows into `loaded`. With keep, the
  // connection becomes db_ (when writable); without, the file is a private copy
  // that is only read and closed again.
  Outcome OpenFile(const std::filesystem::path& file, bool keep, ValueMap& loaded, std::string& why);
  // Reads path_ through a copy in the temporary folder, for a file that cannot
  // be written where it is.
  Outcome ReadCopy(ValueMap& loaded, std::string& why);
  void Close();
  // False, with LastError() naming the key, when the key and a value of
  // `valueBytes` would not fit in one row of the file.
  bool Fits(std::string_view key, std::size_t valueBytes);
  void Put(std::string_view key, Value value);
  void MarkDirty(std::string_view key);
  void Fail(std::string message);

  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  // Why the store is in memory only though a file was asked for.
  std::string noFileReason_;
  std::string error_;
  // SQLite's length limit (SQLITE_LIMIT_LENGTH) of the last connection opened;
  // until one is, SQLite's default, so a store in memory refuses the same values.
  static constexpr std::size_t kSqliteDefaultLength = 1000000000;
  std::size_t lengthLimit_ = kSqliteDefaultLength;
  ValueMap values_;
  // Keys changed since the last Save: present in values_ means write it,
  // absent means delete it.
  std::set<std::string, std::less<>> dirty_;
  // DeleteAll since the last Save: empty the table before writing dirty_.
  bool clearAll_ = false;
};

}  // namespace engine
