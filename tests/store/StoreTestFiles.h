#pragma once
// Files for the store tests: a scratch folder per test, raw bytes, and raw SQL
// on a store file the way another program would see it.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace store_test {

namespace fs = std::filesystem;

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "kvstore-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed for " << pattern;
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const fs::path& path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

inline std::string ReadBytes(const fs::path& file) {
  std::string bytes;
  if (std::FILE* f = std::fopen(file.c_str(), "rb")) {
    char buf[65536];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
    std::fclose(f);
  } else {
    ADD_FAILURE() << "cannot read " << file;
  }
  return bytes;
}

inline void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << file;
}

// Runs `sql` on `file` through its own connection; returns the first column of
// the first row the statements produce, or "<null>".
inline std::string RawSql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string first = "<null>";
  bool seen = false;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
    ADD_FAILURE() << "open " << file << ": " << sqlite3_errmsg(db);
    sqlite3_close(db);
    return first;
  }
  struct Out {
    std::string* first;
    bool* seen;
  } out{&first, &seen};
  auto grab = [](void* p, int n, char** values, char**) {
    auto* o = static_cast<Out*>(p);
    if (!*o->seen && n > 0 && values[0]) *o->first = values[0];
    *o->seen = true;
    return 0;
  };
  char* err = nullptr;
  if (sqlite3_exec(db, sql.c_str(), grab, &out, &err) != SQLITE_OK) ADD_FAILURE() << sql << ": " << (err ? err : "?");
  sqlite3_free(err);
  sqlite3_close(db);
  return first;
}

}  // namespace store_test
