// Files and folders the player may not write, read or enter: what can be read
// is loaded, the message says why the game cannot save, and the files stay
// exactly as they were. Run as a user that permissions bind (see
// RunUnprivileged): root passes every check.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "StoreTestFiles.h"
#include "engine/store/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;
using store_test::ReadBytes;
using store_test::RunUnprivileged;
using store_test::TempFolder;

// A save with LoadSave 3 folded into the file.
void WriteSave(const fs::path& file) {
  KeyValueStore store(file);
  store.SetInt("LoadSave", 3);
  store.SetString("name", "Ada");
}

// The game killed right after a save: that save is only in the -wal file.
void KillAfterSave(const fs::path& file) {
  const pid_t pid = fork();
  if (pid == 0) {
    KeyValueStore store(file);
    store.SetInt("LoadSave", 4);
    store.SetString("only_in_wal", "yes");
    _exit(store.Save() ? 0 : 2);  // no destructor: nothing is folded back
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// Every file in `folder` with its bytes, read as root (or after the modes are
// given back).
std::map<std::string, std::string> Contents(const fs::path& folder) {
  std::map<std::string, std::string> out;
  std::error_code ec;
  for (const auto& entry : fs::recursive_directory_iterator(folder, ec))
    out[fs::relative(entry.path(), folder).string()] = entry.is_regular_file() ? ReadBytes(entry.path()) : "<folder>";
  return out;
}

std::map<std::string, std::string> Fields(const std::string& text) {
  std::map<std::string, std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    const auto eq = line.find('=');
    if (eq != std::string::npos) out[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return out;
}

// Opens the store as the unprivileged user and writes down what it saw.
std::string Observe(const fs::path& file) {
  testing::internal::CaptureStderr();
  KeyValueStore store(file);
  const std::string logged = testing::internal::GetCapturedStderr();
  std::ostringstream out;
  out << "persistent=" << store.IsPersistent() << "\n"
      << "error=" << store.LastError() << "\n"
      << "logged_lines=" << std::count(logged.begin(), logged.end(), '\n') << "\n"
      << "LoadSave=" << store.GetInt("LoadSave", -1) << "\n"
      << "name=" << store.GetString("name", "<none>") << "\n"
      << "only_in_wal=" << store.GetString("only_in_wal", "<none>") << "\n";
  store.SetInt("LoadSave", 9);
  const bool saved = store.Save();
  out << "saved=" << saved << "\n"
      << "save_error=" << store.LastError() << "\n";
  return out.str();
}

TEST(KeyValueStorePermissionTest, WhatCanBeReadIsLoadedAndNothingIsMovedOrWritten) {
  struct Case {
    const char* name;
    std::string file;                          // relative to the test folder
    std::function<void(const fs::path&)> make;  // as root, before the modes are set
    std::vector<std::pair<std::string, mode_t>> modes;
    int loadSave;                  // -1: nothing loaded
    std::string named;             // relative path the message must name
    std::string why;               // and the reason it must give
  };
  const std::vector<Case> cases = {
      {"folder not writable", "save/prefs.db", WriteSave, {{"save", 0555}}, 3, "save", "is not writable (permission denied)"},
      {"folder not writable, the last save only in the -wal file", "save/prefs.db",
       [](const fs::path& f) {
         WriteSave(f);
         KillAfterSave(f);
       },
       {{"save", 0555}}, 4, "save", "is not writable (permission denied)"},
      {"folder not writable, a -wal file and no -shm file", "save/prefs.db",
       [](const fs::path& f) {
         WriteSave(f);
         KillAfterSave(f);
         fs::remove(f.string() + "-shm");
       },
       {{"save", 0555}}, 4, "save", "is not writable (permission denied)"},
      {"file and folder not writable", "save/prefs.db", WriteSave, {{"save/prefs.db", 0444}, {"save", 0555}}, 3,
       "save", "is not writable (permission denied)"},
      {"file not writable", "save/prefs.db", WriteSave, {{"save/prefs.db", 0444}}, 3, "save/prefs.db",
       "is not writable (permission denied)"},
      {"file cannot be read", "save/prefs.db", WriteSave, {{"save/prefs.db", 0200}}, -1, "save/prefs.db",
       "cannot be read (permission denied)"},
      {"folder cannot be entered", "save/prefs.db", WriteSave, {{"save", 0600}}, -1, "save",
       "cannot be entered (permission denied)"},
      {"a folder above cannot be entered", "save/slot/prefs.db", WriteSave, {{"save", 0600}}, -1, "save",
       "cannot be entered (permission denied)"},
      {"folder not writable and no file yet", "save/prefs.db",
       [](const fs::path& f) { fs::create_directories(f.parent_path()); },
       {{"save", 0555}}, -1, "save", "is not writable (permission denied)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder tmp;
    const fs::path file = tmp / c.file;
    c.make(file);
    const auto before = Contents(tmp / "save");
    for (const auto& [path, mode] : c.modes) ASSERT_EQ(chmod((tmp / path).c_str(), mode), 0) << path;

    const auto run = RunUnprivileged(tmp.path(), [&] { return Observe(file); });
    // Given back in reverse, so a file is reached after its folder.
    for (auto m = c.modes.rbegin(); m != c.modes.rend(); ++m)
      chmod((tmp / m->first).c_str(), fs::is_directory(tmp / m->first) ? 0700 : 0600);
    if (!run.skipped.empty()) GTEST_SKIP() << run.skipped;

    auto seen = Fields(run.output);
    const std::string named = "'" + (tmp / c.named).string() + "'";
    EXPECT_EQ(seen["persistent"], "0");
    EXPECT_EQ(seen["LoadSave"], std::to_string(c.loadSave));
    if (c.loadSave >= 0) {
      EXPECT_EQ(seen["name"], "Ada");
      EXPECT_NE(seen["error"].find("the game cannot save there"), std::string::npos) << seen["error"];
    }
    EXPECT_EQ(seen["only_in_wal"], c.loadSave == 4 ? "yes" : "<none>");
    for (const std::string& text : {seen["error"], seen["save_error"]}) {
      EXPECT_NE(text.find(named + " " + c.why), std::string::npos) << text;
      for (const char* misleading : {"regular file", "unable to open", "readonly database"})
        EXPECT_EQ(text.find(misleading), std::string::npos) << text;
    }
    EXPECT_EQ(seen["logged_lines"], "1");
    EXPECT_EQ(seen["saved"], "0");
    // Not moved aside, not written, and nothing made beside it.
    EXPECT_EQ(Contents(tmp / "save"), before);
  }
}

}  // namespace
