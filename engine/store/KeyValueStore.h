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
// A file that cannot be read as our store (not SQLite, damaged, or SQLite with
// tables of some other program) is never deleted or overwritten: it is renamed
// to "<name>.corrupt-<UTC time>", one line naming both paths goes to the log and
// to LastError(), and the store starts empty on a fresh file.
//
// When no file can be used (default-constructed, InMemory(), a folder that
// cannot be created, a file that cannot be opened) the store still works, in
// memory only, and Save() returns false with the reason in LastError().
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
  // far (a failed save of the old file is logged, and its values dropped). True when the store is backed
  // by the file afterwards, also after a damaged file was moved aside; false
  // when it fell back to memory only (LastError() says why). LastError() is
  // cleared first, so after Open it holds only what this Open ran into.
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

 private:
  using Value = std::variant<int, float, std::string>;
  using ValueMap = std::map<std::string, Value, std::less<>>;
  enum class Outcome { Ok, Unreadable, Failed };

  Outcome OpenFile(ValueMap& loaded, std::string& why);
  void Close();
  void Put(std::string_view key, Value value);
  void MarkDirty(std::string_view key);
  void Fail(std::string message);

  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  // Why the store is in memory only though a file was asked for.
  std::string noFileReason_;
  std::string error_;
  ValueMap values_;
  // Keys changed since the last Save: present in values_ means write it,
  // absent means delete it.
  std::set<std::string, std::less<>> dirty_;
  // DeleteAll since the last Save: empty the table before writing dirty_.
  bool clearAll_ = false;
};

}  // namespace engine
