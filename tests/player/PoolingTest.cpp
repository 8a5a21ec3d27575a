// Object pools and their timed release, with the game clock set by hand.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "player/pooling/ObjectPool.h"
#include "player/pooling/PoolableObject.h"
#include "player/pooling/PoolingManager.h"
#include "player/surfaces/Extensions.h"
#include "tests/player/LogCapture.h"

namespace Staltor::Pooling {
namespace {

// Exercises object pools by taking objects out, giving them back by call or by timer, and counting
// both through each object's events. The fixture owns the runtime, the pool manager and a template
// object, and its getter attaches the counters to an object the first time it is seen. Time moves
// only when a test writes the clock, as frames run with a step of zero. For timed release a test
// therefore sets the time, runs a frame and then looks at the counters, while shrinking is driven
// by calling the pool's Update directly.
struct PoolScene {
  engine::Runtime rt;
  PoolingManager* manager = nullptr;
  engine::SceneObject* fx = nullptr;
  std::map<const PoolableObject*, int> uses, releases;

  PoolScene() {
    engine::Scene& s = rt.NewScene();
    manager = &s.CreateObject("Pools").AddComponent<PoolingManager>();
    fx = &s.CreateObject("Fx");
  }
  // The clock stands at t for the next frame's checks.
  void At(double t) {
    rt.clock().time = t;
    // A step of zero keeps the frame from carrying the clock past t.
    rt.Frame(0.0f);
  }
  PoolableObject* Get(ObjectPool& pool) {
    PoolableObject* o = pool.GetObject();
    // The listeners go on after GetObject has already handed the object out, so that first use
    // cannot reach them and is written as 1 by hand. Later hand-outs count through the event. The
    // lambdas hold this, so the fixture must stay where it was built.
    if (o && !uses.count(o)) {
      o->OnUseEvent.Add(*o, [this, o] { ++uses[o]; });
      o->OnReleasedEvent.Add(*o, [this, o] { ++releases[o]; });
      uses[o] = 1;
    }
    return o;
  }
};

TEST(Pooling, CreatePoolReturnsTheExistingPoolWhateverTheSizes) {
  PoolScene p;
  ObjectPool* a = p.manager->CreatePool(p.fx, 2, 4, false, "fx");
  // The id alone decides: the sizes 9 and 9 and the other flag are ignored, and the first call's 2
  // and 4 stay in force.
  ObjectPool* b = p.manager->CreatePool(p.fx, 9, 9, true, "fx");
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->CurrentSize(), 2);
  EXPECT_EQ(a->MaxSize(), 4);
  EXPECT_EQ(a->AvailableCount(), 2u);
  // A maximum below the minimum is the minimum.
  ObjectPool* c = p.manager->CreatePool(p.fx, 5, 1, false, "other");
  EXPECT_EQ(c->MaxSize(), 5);
  // The pool's objects and its template copy are inactive and under the manager.
  ASSERT_NE(a->Template(), nullptr);
  EXPECT_FALSE(a->Template()->activeSelf());
  EXPECT_EQ(a->Template()->transform().parent(), &p.manager->transform());
}

TEST(Pooling, APoolWithoutATemplateHandsOutNothing) {
  testing::LogCapture log;
  PoolScene p;
  ObjectPool* pool = p.manager->CreatePool(nullptr, 3, 3, false, "none");
  EXPECT_EQ(log.Count("You want to create an object pool for an object that is null!!"), 1);
  // CreatePool still returns a pool for a null template, just not an initialised one, so this
  // pointer can be used. Asking that pool gives null, the same answer as asking for an id nobody
  // created.
  EXPECT_FALSE(pool->Initialized());
  EXPECT_EQ(pool->GetObject(), nullptr);
  EXPECT_EQ(p.manager->GetObject("none"), nullptr);
  EXPECT_EQ(p.manager->GetObject("no such pool"), nullptr);
}

TEST(Pooling, GrowsToItsMaximumThenReusesABusyObject) {
  PoolScene p;
  ObjectPool& pool = *p.manager->CreatePool(p.fx, 1, 3, false, "fx");
  PoolableObject* a = p.Get(pool);
  PoolableObject* b = p.Get(pool);
  PoolableObject* c = p.Get(pool);
  // One object existed at the start, so the second and third requests each added one, up to the
  // maximum of 3.
  EXPECT_EQ(pool.CurrentSize(), 3);
  EXPECT_TRUE(a && b && c && a != b && b != c && a != c);
  EXPECT_TRUE(a->sceneObject().activeSelf());
  // Full: the first busy one goes out again and swaps places with the last.
  EXPECT_EQ(p.Get(pool), a);
  // The busy order was a, b, c. Reusing a swapped it with c, giving c, b, a, so the next one out
  // is c and not b.
  EXPECT_EQ(p.Get(pool), c);
  EXPECT_EQ(pool.InUseCount(), 3u);
  EXPECT_EQ(p.uses[a], 2);
}

TEST(Pooling, FourFootstepsReleaseTheReusedObjectOnceAtItsLatestTimer) {
  PoolScene p;
  // The last argument is the release delay: each hand-out queues a release 5 s ahead, here a at 5,
  // b at 6 and c at 7.
  ObjectPool& pool = *p.manager->CreatePool(p.fx, 3, 3, true, "steps", 5.0f);
  p.At(0);
  PoolableObject* a = p.Get(pool);
  p.At(1);
  PoolableObject* b = p.Get(pool);
  p.At(2);
  PoolableObject* c = p.Get(pool);
  p.At(3);
  ASSERT_EQ(p.Get(pool), a);  // all busy: the oldest again
  // Still three: reusing a replaced its entry instead of adding a fourth, and moved it to 3 + 5 =
  // 8.
  EXPECT_EQ(p.manager->PendingReleaseCount(), 3u);
  EXPECT_FLOAT_EQ(p.manager->PendingReleaseTime(a), 8.0f);

  p.At(5.5);  // a's first timer would have taken it back here, while in use
  EXPECT_TRUE(a->sceneObject().activeSelf());
  EXPECT_EQ(p.releases[a], 0);
  p.At(6.1);
  EXPECT_EQ(p.releases[b], 1);
  p.At(7.1);
  EXPECT_EQ(p.releases[c], 1);
  p.At(8.1);
  EXPECT_EQ(p.releases[a], 1);
  EXPECT_FALSE(a->sceneObject().activeSelf());
  // Far past every due time, so a leftover entry would show up as a second release.
  p.At(20);
  for (auto* o : {a, b, c}) EXPECT_EQ(p.releases[o], 1);
  EXPECT_EQ(p.manager->PendingReleaseCount(), 0u);

  // Three distinct objects come out again.
  std::set<PoolableObject*> out{p.Get(pool), p.Get(pool), p.Get(pool)};
  // The set drops duplicates, so a size of 3 means no object was stored as available twice.
  EXPECT_EQ(out.size(), 3u);
}

TEST(Pooling, AnObjectGoesBackOnceAndItsTimerGoesWithIt) {
  PoolScene p;
  ObjectPool& pool = *p.manager->CreatePool(p.fx, 2, 2, false, "fx", 5.0f);
  p.At(0);
  PoolableObject* a = p.Get(pool);
  EXPECT_TRUE(p.manager->ReleaseObject(a));
  EXPECT_FALSE(p.manager->ReleaseObject(a));  // not out any more
  EXPECT_FALSE(pool.TryPoolObject(a));
  // Two and not three: the refused second release added nothing to the available objects.
  EXPECT_EQ(pool.AvailableCount(), 2u);
  EXPECT_EQ(p.manager->PendingReleaseCount(), 0u);
  // Handed out again, it must not be caught by the timer of its first use.
  p.At(1);
  PoolableObject* again = p.Get(pool);
  PoolableObject* other = p.Get(pool);
  EXPECT_NE(again, other);
  // Past 5, when the first use's timer would have fired, and before 6, when the new timers start
  // to fall due.
  p.At(5.5);
  EXPECT_TRUE(again->sceneObject().activeSelf());
  EXPECT_TRUE(other->sceneObject().activeSelf());
  p.At(7.0);  // both were due at 6; the second one's time was nudged up to 0.5 s
  // A second frame at the same time, because one frame releases at most one object. The latest
  // possible due time is 6 + 0.5 = 6.5.
  p.At(7.0);
  EXPECT_FALSE(again->sceneObject().activeSelf());
  EXPECT_FALSE(other->sceneObject().activeSelf());
  // The object a went back by hand at 0 and by timer later, the other one once: 2 + 1. The sum
  // relies on a being the first of the two handed out at 1, so that other is a different object.
  EXPECT_EQ(p.releases[a] + p.releases[other], 3);
}

TEST(Pooling, ReleasesDueTogetherGetDistinctTimesAndGoOnePerFrame) {
  PoolScene p;
  ObjectPool& pool = *p.manager->CreatePool(p.fx, 40, 40, false, "burst", 5.0f);
  p.At(0);
  for (int i = 0; i < 40; ++i) p.Get(pool);
  ASSERT_EQ(p.manager->PendingReleaseCount(), 40u);
  std::set<float> times;
  for (auto& [o, n] : p.uses) times.insert(p.manager->PendingReleaseTime(o));
  EXPECT_EQ(times.size(), 40u);
  // The first one queued keeps exactly 5; those that follow find it taken and are moved later, not
  // earlier.
  EXPECT_EQ(*times.begin(), 5.0f);
  p.rt.clock().time = 100;
  p.rt.Frame(0.0f);
  EXPECT_EQ(pool.InUseCount(), 39u);  // at most one a frame
  // The clock stays at 100 with everything due, so each frame takes exactly one of the 39 left.
  for (int i = 0; i < 39; ++i) p.rt.Frame(0.0f);
  EXPECT_EQ(pool.InUseCount(), 0u);
  EXPECT_EQ(pool.AvailableCount(), 40u);
}

TEST(Pooling, AReleaseTimeStillTakenAfterTheNudgeIsNudgedAgain) {
  PoolScene p;
  ObjectPool& pool = *p.manager->CreatePool(p.fx, 3, 3, false, "fx");
  PoolableObject* a = p.Get(pool);
  PoolableObject* b = p.Get(pool);
  PoolableObject* c = p.Get(pool);
  p.rt.clock().time = 0;
  // The nudge the next draw will give, found on a copy of the generator.
  engine::Random& random = engine::Random::Global();
  const engine::Random::State saved = random.GetState();
  // The bounds must match those of the manager's own draw, or the predicted nudge would miss and b
  // would not block c's second choice.
  const float nudge = random.Range(0.05f, 0.5f);
  random.SetState(saved);
  p.manager->QueueObjectRelease(b, 5.0f + nudge);  // sits exactly where the nudge lands
  random.SetState(saved);
  p.manager->QueueObjectRelease(a, 5.0f);
  ASSERT_EQ(p.manager->PendingReleaseTime(a), 5.0f);
  // With the state put back, c's first draw repeats nudge. It finds 5 held by a and 5 + nudge held
  // by b, so it has to draw once more.
  random.SetState(saved);
  p.manager->QueueObjectRelease(c, 5.0f);  // 5 is taken, and so is 5 + nudge
  const float tc = p.manager->PendingReleaseTime(c);
  EXPECT_GT(tc, 5.0f + nudge);
  EXPECT_NE(tc, p.manager->PendingReleaseTime(b));
  // Each goes back once, in time order.
  p.At(5.01);
  // Only a is due at 5.01, since the smallest nudge of 0.05 puts the others at 5.05 or later.
  EXPECT_FALSE(a->sceneObject().activeSelf());
  // One frame more than the two releases left, to catch a repeat. Two nudges of at most 0.5 s end
  // by 6, well before 7.
  for (int i = 0; i < 3; ++i) p.At(7.0);
  for (auto* o : {a, b, c}) EXPECT_EQ(p.releases[o], 1);
}

TEST(Pooling, AnIdlePoolShrinksToItsMinimumEveryHalfSecond) {
  PoolScene p;
  ObjectPool& pool = *p.manager->CreatePool(p.fx, 1, 4, true, "fx");
  p.At(0);
  PoolableObject* out[4];
  for (auto*& o : out) o = p.Get(pool);
  for (auto* o : out) ASSERT_TRUE(p.manager->ReleaseObject(o));
  EXPECT_EQ(pool.AvailableCount(), 4u);
  p.At(59);
  pool.Update();
  EXPECT_EQ(pool.CurrentSize(), 4);
  // Nothing was removed at 59 and one object goes at 61, so the idle wait ends between the two;
  // each call takes away one object.
  p.At(61);
  pool.Update();
  EXPECT_EQ(pool.CurrentSize(), 3);
  pool.Update();  // not before 61.5
  EXPECT_EQ(pool.CurrentSize(), 3);
  p.At(61.6);
  pool.Update();
  p.At(62.2);
  pool.Update();
  // The calls at 61.6 and 62.2 brought the size from 3 to 1. This one comes late enough too but
  // finds the minimum and removes nothing.
  p.At(63);
  pool.Update();
  EXPECT_EQ(pool.CurrentSize(), 1);
  EXPECT_EQ(pool.AvailableCount(), 1u);
}

TEST(Pooling, ReleasingIntoAnUnknownPoolIsLogged) {
  testing::LogCapture log;
  PoolScene p;
  PoolableObject& stray = p.fx->AddComponent<PoolableObject>();
  stray.Init("nowhere");
  EXPECT_FALSE(p.manager->ReleaseObject(&stray));
  EXPECT_EQ(log.Count("key not found: nowhere"), 1);
  EXPECT_FALSE(p.manager->ReleaseObject(nullptr));
  stray.Init("again");
  EXPECT_EQ(log.Count("You are attempting to initialize a poolable object, but it's already initialized!!"), 1);
  // The refused second Init leaves the first id in place.
  EXPECT_EQ(stray.PoolId(), "nowhere");
}

TEST(Pooling, ByTemplateAPoolIsMadeOnFirstUseAndTheObjectPlaced) {
  PoolScene p;
  engine::SceneObject& holder = p.rt.activeScene().CreateObject("holder");
  PoolableObject* o = p.manager->GetObject(p.fx, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0), &holder.transform());
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->transform().position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(o->transform().parent(), &holder.transform());
  ObjectPool* pool = p.manager->FindPool(o->PoolId());
  ASSERT_NE(pool, nullptr);
  // A pool made from a template alone gets default sizes, 10 and 30, as the caller gives none.
  EXPECT_EQ(pool->MinSize(), 10);
  EXPECT_EQ(pool->MaxSize(), 30);
  // The same template leads to the same id, so no second pool is made.
  EXPECT_EQ(p.manager->GetObject(p.fx, glm::vec3(0.0f), glm::quat(1, 0, 0, 0))->PoolId(), o->PoolId());
  EXPECT_EQ(p.manager->GetObject(static_cast<engine::SceneObject*>(nullptr), glm::vec3(0.0f), glm::quat(1, 0, 0, 0)),
            nullptr);
  // Back in the pool it hangs under the manager again.
  EXPECT_TRUE(p.manager->ReleaseObject(o));
  EXPECT_EQ(o->transform().parent(), &p.manager->transform());
}

TEST(Extensions, ResetLocalClearsThePoseAndOptionallyTheParent) {
  engine::Runtime rt;
  engine::Scene& s = rt.NewScene();
  engine::SceneObject& parent = s.CreateObject("parent");
  // The parent stands away from the origin so that a cleared local position, (5, 0, 0) in the
  // world, and a dropped parent, (0, 0, 0), read differently.
  parent.transform().SetPosition(glm::vec3(5, 0, 0));
  engine::SceneObject& child = s.CreateObject("child", &parent.transform());
  child.transform().SetLocalPosition(glm::vec3(1, 2, 3));
  child.transform().SetLocalEulerAngles(glm::vec3(0, 90, 0));
  child.transform().SetLocalScale(glm::vec3(2.0f));
  Staltor::Extensions::ResetLocal(child.transform());
  EXPECT_EQ(child.transform().parent(), &parent.transform());
  EXPECT_EQ(child.transform().position(), glm::vec3(5, 0, 0));
  EXPECT_EQ(child.transform().localScale(), glm::vec3(1.0f));
  Staltor::Extensions::ResetLocal(child.transform(), true);
  EXPECT_EQ(child.transform().parent(), nullptr);
  EXPECT_EQ(child.transform().position(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace Staltor::Pooling
