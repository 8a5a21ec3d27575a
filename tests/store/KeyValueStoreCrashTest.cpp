// What survives when the game is killed: a child process does the saving and
// the test SIGKILLs it, then reads the file as the next start of the game would.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "StoreTestFiles.h"
#include "engine/store/KeyValueStore.h"

namespace {

using engine::KeyValueStore;
using store_test::TempFolder;

constexpr int kKeys = 200;

std::string Key(int i) { return "item" + std::to_string(i) + (i % 2 ? "suv" : "muscle"); }

// Runs `body` in a child that tells the parent over a pipe when it is ready to
// be killed (body calls the given `ready`), then kills it. Returns false when
// the child died or finished on its own first.
template <class Body>
bool KillChildWhenReady(Body body, std::chrono::microseconds extraDelay) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    close(fds[0]);
    const int out = fds[1];
    auto ready = [out] {
      const char c = 1;
      if (write(out, &c, 1) != 1) _exit(3);
    };
    body(ready);
    _exit(0);  // never run the parent's test machinery in the child
  }
  close(fds[1]);
  pollfd p{fds[0], POLLIN, 0};
  char c = 0;
  // Generous: this is only a guard against a hung child, not a measurement.
  const bool ready = poll(&p, 1, 30000) == 1 && read(fds[0], &c, 1) == 1;
  close(fds[0]);
  if (ready) std::this_thread::sleep_for(extraDelay);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  return ready && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST(KeyValueStoreCrashTest, KillDuringSavesLeavesOneWholeGeneration) {
  TempFolder tmp;
  const auto file = tmp / "prefs.db";
  std::random_device seedSource;
  const unsigned seed = seedSource();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delayUs(0, 40000);

  int lastGeneration = 0;
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const bool killed = KillChildWhenReady(
        [&](auto ready) {
          KeyValueStore store(file);
          const int start = store.GetInt("generation");
          for (int n = start + 1; n < start + 1000000; ++n) {
            for (int i = 0; i < kKeys; ++i) store.SetInt(Key(i), n);
            store.SetFloat("Time_Hours", static_cast<float>(n));
            store.SetString("generation_text", std::to_string(n));
            store.SetInt("generation", n);
            if (!store.Save()) _exit(2);
            if (n == start + 1) ready();
          }
        },
        std::chrono::microseconds(delayUs(rng)));
    ASSERT_TRUE(killed);

    KeyValueStore store(file);
    ASSERT_TRUE(store.IsPersistent()) << store.LastError();
    ASSERT_EQ(store.LastError(), "");
    const int generation = store.GetInt("generation");
    // At least the save the child reported, and never older than last round.
    EXPECT_GT(generation, lastGeneration);
    int mixed = 0;
    for (int i = 0; i < kKeys; ++i) mixed += store.GetInt(Key(i), -1) != generation;
    EXPECT_EQ(mixed, 0) << "keys not at generation " << generation;
    EXPECT_EQ(store.GetFloat("Time_Hours"), static_cast<float>(generation));
    EXPECT_EQ(store.GetString("generation_text"), std::to_string(generation));
    EXPECT_EQ(store.Count(), static_cast<std::size_t>(kKeys + 3));
    lastGeneration = generation;
  }
}

TEST(KeyValueStoreCrashTest, KillLosesWhatWasNotSavedAndKeepsWhatWas) {
  TempFolder tmp;
  const auto file = tmp / "prefs.db";
  const bool killed = KillChildWhenReady(
      [&](auto ready) {
        KeyValueStore store(file);
        store.SetInt("LoadSave", 7);
        store.SetFloat("_hp", 50.0f);
        if (!store.Save()) _exit(2);
        // The contract: these live only in memory until the next Save.
        store.SetInt("LoadSave", 8);
        store.SetString("unsaved", "gone");
        store.DeleteKey("_hp");
        ready();
        for (;;) pause();
      },
      std::chrono::microseconds(0));
  ASSERT_TRUE(killed);

  KeyValueStore store(file);
  EXPECT_EQ(store.GetInt("LoadSave"), 7);
  EXPECT_EQ(store.GetFloat("_hp"), 50.0f);
  EXPECT_FALSE(store.HasKey("unsaved"));
}

}  // namespace
