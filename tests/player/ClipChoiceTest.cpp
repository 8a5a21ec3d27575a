// Which clip a sound player picks, and what it does to its source.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "player/surfaces/ItemSelection.h"
#include "player/surfaces/SoundPlayer.h"
#include "tests/player/WalkingPlayer.h"

namespace Staltor {
namespace {

using Method = ItemSelection::Method;

// A runtime with loopback audio and one source. The source belongs to the scene, so the pointer is
// good only while the rig lives.
struct Rig {
  engine::Runtime rt;
  engine::AudioSource* source = nullptr;
  Rig() {
    rt.AddService<engine::AudioSystem>(engine::AudioSettings{.output = engine::AudioOutput::Loopback});
    source = &rt.NewScene().CreateObject("src").AddComponent<engine::AudioSource>();
  }
};

SoundPlayer::ClipList Clips(int n) {
  SoundPlayer::ClipList list;
  // The temporary string lives until the whole statement ends, so the c_str pointer stays valid
  // during the call.
  for (int i = 0; i < n; ++i) list.push_back(testing::Beep(("clip" + std::to_string(i)).c_str()));
  return list;
}

TEST(ClipChoice, SequenceStartsAtTheFirstClipAndWraps) {
  Rig rig;
  SoundPlayer p(Clips(3));
  std::vector<int> order;
  // Seven plays of three clips make two full rounds and the start of a third.
  for (int i = 0; i < 7; ++i) {
    p.Play(Method::Sequence, rig.source);
    order.push_back(p.LastClipPlayed());
  }
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
}

struct ExcludeCase {
  int clips;
};

class ClipExcludeLast : public ::testing::TestWithParam<ExcludeCase> {};

// Clips are compared by pointer, not by index: this method reorders the list, so the same index
// can mean another clip on the next play. With a single clip a repeat can't be avoided, so that
// case checks only that it plays.
TEST_P(ClipExcludeLast, NeverTheSameClipTwiceRunning) {
  Rig rig;
  engine::Random::Global().Seed(7);
  SoundPlayer p(Clips(GetParam().clips));
  std::set<const engine::AudioClip*> seen;
  const engine::AudioClip* last = nullptr;
  for (int i = 0; i < 200; ++i) {
    p.Play(rig.source);  // RandomExcludeLast
    // The index is looked up after the play, because it refers to the list as the selection left
    // it.
    const engine::AudioClip* now = p.Clips()[static_cast<std::size_t>(p.LastClipPlayed())].get();
    if (GetParam().clips > 1) {
      EXPECT_NE(now, last) << i;
    }
    seen.insert(now);
    last = now;
  }
  // Every clip must turn up; merely switching between two of five would also avoid repeats.
  EXPECT_EQ(static_cast<int>(seen.size()), GetParam().clips);
}

INSTANTIATE_TEST_SUITE_P(ClipChoice, ClipExcludeLast,
                         ::testing::Values(ExcludeCase{1}, ExcludeCase{2}, ExcludeCase{5}));

TEST(ClipChoice, RandomExcludeLastMovesTheLastClipToTheFront) {
  SoundPlayer::ClipList list = Clips(4);
  const auto original = list;
  // Entries 0 1 2 3 with last at 2 become 2 1 0 3, and the draw is then from indexes 1 to 3.
  std::int32_t last = 2;
  const int picked = ItemSelection::Select(list, last, Method::RandomExcludeLast);
  EXPECT_EQ(list[0], original[2]);
  EXPECT_EQ(list[2], original[0]);
  EXPECT_GE(picked, 1);
  EXPECT_EQ(last, picked);
}

TEST(ClipChoice, RandomCoversTheListAndUnknownMethodsTakeTheFirst) {
  std::vector<int> list{10, 20, 30};
  std::int32_t last = -1;
  std::map<int, int> hits;
  // About 100 hits each are expected, so the floor of 50 leaves a wide margin for unlucky draws.
  for (int i = 0; i < 300; ++i) ++hits[ItemSelection::Select(list, last, Method::Random)];
  EXPECT_EQ(hits.size(), 3u);
  for (auto& [index, n] : hits) EXPECT_TRUE(index >= 0 && index < 3 && n > 50);
  EXPECT_EQ(ItemSelection::Select(list, last, static_cast<Method>(9)), 0);
  std::vector<int> empty;
  // An empty list gives -1, which is no valid index, so callers must check before they use it.
  EXPECT_EQ(ItemSelection::Select(empty, last, Method::Sequence), -1);
}

TEST(ClipChoice, PlaysOnceWithADrawnPitchAndNothingWithoutClipsOrSource) {
  Rig rig;
  SoundPlayer p(Clips(2));
  p.SetPitchRange(glm::vec2(1.2f, 1.3f));
  p.Play(rig.source, 0.5f);
  EXPECT_EQ(rig.source->oneShotsPlaying(), 1);
  EXPECT_GE(rig.source->pitch(), 1.2f);
  EXPECT_LE(rig.source->pitch(), 1.3f);

  SoundPlayer none;
  none.Play(rig.source);
  EXPECT_EQ(none.LastClipPlayed(), -1);
  // The count stays at the 1 from the first play: a null source is passed over without failure.
  p.Play(Method::Sequence, nullptr);
  EXPECT_EQ(rig.source->oneShotsPlaying(), 1);
}

}  // namespace
}  // namespace Staltor
