// A game killed while it saves keeps one whole save. A child process plays
// a small scene and saves through the game controller as fast as it can,
// every save a new generation of values; the test kills it with SIGKILL at
// a random moment, many times over, and after each kill opens the file
// afresh: it must hold one whole save, the last one finished or the one
// being written, never a mix of two, and never a file set aside as damaged.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <new>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/core/Random.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/SavedState.h"
#include "game/flow/SaveLoad.h"
#include "tests/game/SurvivalScene.h"

namespace survival {
namespace {

namespace keys = Torvend::SaveKeys;
namespace fs = std::filesystem;

engine::KeyValueStore& Store() { return engine::SavedState::Get(); }

// What the child shares with the test: how far it has got.
struct Progress {
  std::atomic<int> saved;    // generations finished
  std::atomic<int> inSave;   // 1 while a save is being written
};

// Every value of generation n, so that a mix of two shows.
void Apply(SurvivalScene& g, int n) {
  g.vitals->health = static_cast<float>(n % 97);
  g.vitals->food = static_cast<float>(n % 89) + 0.5f;
  g.game->dayPassed = n;
  g.game->odometr = static_cast<float>(n) * 0.25f;
  g.sky->SetHours(static_cast<float>(n % 24));
  for (std::size_t i = 0; i < g.muscleItems.size(); ++i) g.muscleItems[i]->SetActive((n + static_cast<int>(i)) % 2 == 0);
  for (std::size_t i = 0; i < g.suvItems.size(); ++i) g.suvItems[i]->SetActive((n + static_cast<int>(i)) % 3 != 0);
}

// The generation a store holds, or -1 when its keys do not agree on one.
int Generation(const engine::KeyValueStore& s, const SurvivalOptions& o) {
  const int n = s.GetInt(keys::kDays, -1);
  if (n < 1) return -1;
  bool whole = s.GetInt(keys::kHasSave, 0) == 1;
  whole = whole && s.GetFloat(keys::kHp, -1.0f) == static_cast<float>(n % 97);
  whole = whole && s.GetFloat(keys::kFood, -1.0f) == static_cast<float>(n % 89) + 0.5f;
  whole = whole && s.GetFloat(keys::kOdo, -1.0f) == static_cast<float>(n) * 0.25f;
  whole = whole && std::abs(s.GetFloat("Time_Hours", -1.0f) - static_cast<float>(n % 24)) < 1e-3f;
  for (std::size_t i = 0; i < o.muscleItems.size(); ++i)
    whole = whole && s.GetInt(o.muscleItems[i] + "muscle", 0) == ((n + static_cast<int>(i)) % 2 == 0 ? -1 : 2);
  for (std::size_t i = 0; i < o.suvItems.size(); ++i)
    whole = whole && s.GetInt(o.suvItems[i] + "suv", 0) == ((n + static_cast<int>(i)) % 3 != 0 ? -1 : 2);
  return whole ? n : -1;
}

// The child: continues from the generation on file and saves for ever.
[[noreturn]] void SaveForever(const fs::path& file, Progress& progress) {
  SurvivalOptions o;
  o.input = false;  // no devices in a forked child
  o.tune = [file](SurvivalScene&) { engine::SavedState::Open(file); };
  SurvivalScene g(o);
  g.Frame();
  int n = std::max(0, Store().GetInt(keys::kDays, 0));
  for (;;) {
    ++n;
    Apply(g, n);
    progress.inSave.store(1);
    g.game->SaveParts();
    progress.inSave.store(0);
    progress.saved.fetch_add(1);
  }
}

TEST(SaveCrash, EveryKilledSaveLeavesOneWholeSaveOldOrNew) {
  const fs::path dir = fs::temp_directory_path() / ("road-crash-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "save.db";
  auto* progress = static_cast<Progress*>(
      mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(progress, MAP_FAILED);
  const SurvivalOptions layout;

  // The kill moments: repeatable draws, a few milliseconds into the saving.
  engine::Random random(20261230);
  constexpr int kKills = 40;
  int last = 0, midSave = 0, totalSaves = 0;
  for (int round = 0; round < kKills; ++round) {
    SCOPED_TRACE("kill " + std::to_string(round));
    new (progress) Progress{};
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveForever(file, *progress);

    // Wait until it is saving, then give it a random while more.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (progress->saved.load() < 1 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    std::this_thread::sleep_for(std::chrono::microseconds(random.Range(0, 20000)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own";
    midSave += progress->inSave.load();
    const int saved = progress->saved.load();
    totalSaves += saved;
    ASSERT_GE(saved, 1) << "the child never finished a save";

    engine::KeyValueStore reopened(file);
    EXPECT_EQ(reopened.LastError(), "") << "the file was taken for damaged";
    const int n = Generation(reopened, layout);
    ASSERT_GE(n, 1) << "a mix of two saves, or none";
    // The last save finished, or the one it was writing.
    EXPECT_GE(n, last + saved) << "a finished save was lost";
    EXPECT_LE(n, last + saved + 1);
    last = n;
  }
  for (const fs::directory_entry& e : fs::directory_iterator(dir))
    EXPECT_EQ(e.path().filename().string().find("corrupt"), std::string::npos) << e.path();
  RecordProperty("kills", kKills);
  RecordProperty("kills_during_a_save", midSave);
  RecordProperty("saves_written", totalSaves);
  std::printf("[ measure  ] %d kills, %d of them while a save was being written, %d saves in all\n", kKills, midSave,
              totalSaves);
  munmap(progress, sizeof(Progress));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace survival
