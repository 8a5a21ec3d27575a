#pragma once
// Files for the store tests: a scratch folder per test, raw bytes, and raw SQL
// on a store file the way another program would see it.

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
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
    MakeRemovable(path_);
    std::error_code ec;
    fs::remove_all(path_, ec);
  }

  // Gives the owner back every folder a test locked itself out of.
  static void MakeRemovable(const fs::path& p) {
    std::error_code ec;
    if (fs::symlink_status(p, ec).type() != fs::file_type::directory) return;
    fs::permissions(p, fs::perms::owner_all, fs::perm_options::add, ec);
    for (const auto& entry : fs::directory_iterator(p, ec)) MakeRemovable(entry.path());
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

// What RunUnprivileged found: the body's text, or why it could not run.
struct Unprivileged {
  std::string output;
  std::string skipped;  // empty when the body ran
};

// Runs `body` as a user that file permissions bind, since root reads and
// writes whatever it likes. As root: in a forked child that becomes "nobody"
// and is given `folder` (it must lie in a folder "nobody" may enter); as
// anyone else: here. The body returns text for the caller to check, as a
// child cannot report test failures itself.
inline Unprivileged RunUnprivileged(const fs::path& folder, const std::function<std::string()>& body) {
  // Whether permissions bind the user running now: a file it made unreadable
  // must stay unreadable to it.
  auto probe = [&]() -> std::string {
    const fs::path file = folder / ".permission-probe";
    const int made = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0);
    if (made < 0) return "cannot make a file in " + folder.string() + ": " + std::strerror(errno);
    ::close(made);
    const int opened = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (opened >= 0) ::close(opened);
    ::unlink(file.c_str());
    return opened >= 0 ? "file permissions do not bind this user (it reads a file of mode 000)" : "";
  };
  if (geteuid() != 0) {
    if (std::string why = probe(); !why.empty()) return {"", why};
    return {body(), ""};
  }
  const passwd* nobody = getpwnam("nobody");
  if (!nobody) return {"", "running as root and there is no user \"nobody\" to drop to"};
  const uid_t uid = nobody->pw_uid;
  const gid_t gid = nobody->pw_gid;
  std::error_code ec;
  if (::lchown(folder.c_str(), uid, gid) != 0) return {"", "cannot give " + folder.string() + " to nobody"};
  for (const auto& entry : fs::recursive_directory_iterator(folder, ec))
    if (::lchown(entry.path().c_str(), uid, gid) != 0) return {"", "cannot give " + entry.path().string() + " to nobody"};

  int fds[2];
  if (pipe(fds) != 0) return {"", "no pipe"};
  const pid_t pid = fork();
  if (pid < 0) return {"", "no fork"};
  if (pid == 0) {
    close(fds[0]);
    std::string out;
    if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) {
      out = "Scannot become nobody";
    } else if (std::string why = probe(); !why.empty()) {
      out = "S" + why + " (as nobody; is the temporary folder open to it?)";
    } else {
      out = "R" + body();
    }
    for (std::size_t done = 0; done < out.size();) {
      const ssize_t n = write(fds[1], out.data() + done, out.size() - done);
      if (n <= 0) _exit(3);
      done += static_cast<std::size_t>(n);
    }
    _exit(0);  // never run the parent's test machinery in the child
  }
  close(fds[1]);
  std::string got;
  char buf[4096];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) got.append(buf, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || got.empty()) {
    ADD_FAILURE() << "the unprivileged child failed (status " << status << "), having said: " << got;
    return {"", ""};
  }
  if (got[0] == 'S') return {"", got.substr(1)};
  return {got.substr(1), ""};
}

}  // namespace store_test
