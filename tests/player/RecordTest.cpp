// The first-person record's building blocks and the owner lookup.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "player/entity/Activity.h"
#include "player/entity/Attempt.h"
#include "player/entity/Entity.h"
#include "player/entity/EntityComponent.h"
#include "player/entity/HumanoidComponent.h"
#include "player/entity/Message.h"
#include "player/entity/Player.h"
#include "player/entity/PlayerComponent.h"
#include "player/entity/Singleton.h"
#include "player/entity/Value.h"
#include "tests/player/LogCapture.h"

namespace Staltor {
namespace {

using testing::LogCapture;

// Checks the small types a player record is made of, then how components find that record and hear
// of its start. Values hold a current and a previous reading and tell listeners of changes, while
// activities, messages and attempts combine approvers, listeners and time stamps. Where behaviour
// depends on several settings at once, a table of rows drives one parameterised test. Tests that
// involve time or scenes create a Runtime first and often write its clock by hand; the objects
// under test read that clock without being handed it.
const char* const kNoTryer =
    "[Activity] - You tried to start an activity which has no tryer (if no one checks if the activity can start, it "
    "won't start).";

// --- Value -----------------------------------------------------------------

enum class SetKind { Set, Force, DontUpdate };

// One row: a value starting at initial is set once, through the chosen setter. With a single set
// per row, the previous value expected is initial throughout.
struct ValueCase {
  const char* name;
  float initial;
  SetKind kind;
  float value;
  bool filterKeepsOld;  // a filter that returns the value held before
  float expectCurrent;
  float expectPrevious;
  int expectCalls;
};

class ValueTable : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ValueTable, SetsStoresAndNotifies) {
  const ValueCase& c = GetParam();
  Value<float> v(c.initial);
  std::vector<float> seen;
  std::vector<std::pair<float, float>> filterArgs;
  v.AddChangeListener(engine::EventKey{&seen, 1}, [&](float x) { seen.push_back(x); });
  if (c.filterKeepsOld)
    v.SetFilter([&](float prev, float next) {
      // What the filter returns is what gets stored. Returning prev turns a set from 5 to 9 into 5
      // to 5, so a plain Set sees no change and stays silent, while the forced one still calls its
      // listener.
      filterArgs.emplace_back(prev, next);
      return prev;
    });
  // Set tells listeners on a change, the forced setter whether or not anything changed, and the
  // last one stores without telling them.
  switch (c.kind) {
    case SetKind::Set:
      v.Set(c.value);
      break;
    case SetKind::Force:
      v.SetAndForceUpdate(c.value);
      break;
    case SetKind::DontUpdate:
      v.SetAndDontUpdate(c.value);
      break;
  }
  EXPECT_EQ(v.Get(), c.expectCurrent);
  EXPECT_EQ(v.Val(), c.expectCurrent);
  EXPECT_EQ(v.GetPreviousValue(), c.expectPrevious);
  EXPECT_EQ(v.PrevVal(), c.expectPrevious);
  ASSERT_EQ(static_cast<int>(seen.size()), c.expectCalls);
  // Listeners hear the stored value, not the requested one: with the filter and a forced set of 9
  // over 5, they get 5.
  for (float x : seen) EXPECT_EQ(x, c.expectCurrent);
  if (c.filterKeepsOld) {
    // One set runs the filter once, with the held value first and the proposed one second.
    ASSERT_EQ(filterArgs.size(), 1u);
    EXPECT_EQ(filterArgs[0].first, c.initial);
    EXPECT_EQ(filterArgs[0].second, c.value);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Record, ValueTable,
    ::testing::Values(ValueCase{"ChangeNotifies", 1, SetKind::Set, 2, false, 2, 1, 1},
                      ValueCase{"SameValueIsSilentButMovesPrevious", 3, SetKind::Set, 3, false, 3, 3, 0},
                      ValueCase{"ForceNotifiesUnchanged", 3, SetKind::Force, 3, false, 3, 3, 1},
                      ValueCase{"ForceNotifiesChange", 3, SetKind::Force, 4, false, 4, 3, 1},
                      ValueCase{"DontUpdateStoresSilently", 3, SetKind::DontUpdate, 7, false, 7, 3, 0},
                      ValueCase{"FilterKeepingOldSuppresses", 5, SetKind::Set, 9, true, 5, 5, 0},
                      ValueCase{"FilterStillForced", 5, SetKind::Force, 9, true, 5, 5, 1}),
    [](const ::testing::TestParamInfo<ValueCase>& i) { return std::string(i.param.name); });

TEST(RecordValue, NewValuesStartAtZeroOrTheirInitialValue) {
  Value<bool> b;
  Value<float> f;
  Value<glm::vec2> v2;
  Value<glm::vec3> v3;
  EXPECT_FALSE(b.Get());
  EXPECT_EQ(f.Get(), 0.0f);
  // By default glm leaves a new vector's components unset, so the zeros here have to come from
  // Value itself.
  EXPECT_EQ(v2.Get(), glm::vec2(0.0f));
  EXPECT_EQ(v3.GetPreviousValue(), glm::vec3(0.0f));
  Value<glm::vec3> given(glm::vec3(1, 2, 3));
  EXPECT_EQ(given.Get(), glm::vec3(1, 2, 3));
  // The initial value fills both readings, so before any set the previous value equals the current
  // one.
  EXPECT_EQ(given.GetPreviousValue(), glm::vec3(1, 2, 3));
  EXPECT_TRUE(given.Is(glm::vec3(1, 2, 3)));
  // Is compares without a tolerance that would hide a difference of 0.0001 in one component.
  EXPECT_FALSE(given.Is(glm::vec3(1, 2, 3.0001f)));
}

TEST(RecordValue, SmallestStepInOneComponentCounts) {
  Value<glm::vec3> v(glm::vec3(1.0f));
  int calls = 0;
  v.AddChangeListener(engine::EventKey{&calls, 0}, [&](glm::vec3) { ++calls; });
  // nextafter gives the closest float above 1, about 1.00000012. Only y differs, and by the least
  // possible amount, yet this counts as a change.
  v.Set(glm::vec3(1.0f, std::nextafter(1.0f, 2.0f), 1.0f));
  EXPECT_EQ(calls, 1);
  v.Set(v.Get());
  EXPECT_EQ(calls, 1);
}

TEST(RecordValue, RemovingATwiceAddedListenerTakesOnlyTheLatest) {
  Value<int> v;
  std::vector<std::string> order;
  // Both keys share an address and differ in the number, so removing a leaves b alone.
  const engine::EventKey a{&order, 1}, b{&order, 2};
  v.AddChangeListener(a, [&](int) { order.push_back("a1"); });
  v.AddChangeListener(b, [&](int) { order.push_back("b"); });
  v.AddChangeListener(a, [&](int) { order.push_back("a2"); });
  // One call takes away one entry, the last added under that key: a1, b, a2 becomes a1, b. A
  // listener added twice needs two removals.
  EXPECT_TRUE(v.RemoveChangeListener(a));
  v.Set(1);
  EXPECT_EQ(order, (std::vector<std::string>{"a1", "b"}));
}

// --- Activity --------------------------------------------------------------

struct ActivityCase {
  const char* name;
  bool startActive;
  int approver;  // -1 none, 0 refuses, 1 approves
  bool withListener;
  bool bypass;
  bool expectResult;
  bool expectActive;
  int expectApproverCalls;
  int expectListenerCalls;
  bool expectWarning;
  float expectStartTime;  // the clock reads 7 during the call; 2 before
};

class ActivityStartTable : public ::testing::TestWithParam<ActivityCase> {};

TEST_P(ActivityStartTable, TryStart) {
  const ActivityCase& c = GetParam();
  engine::Runtime rt;
  LogCapture log;
  Activity act;
  rt.clock().time = 2;
  int listener = 0;
  // The listener reads this by reference. During the ForceStart below it is still 0, which is also
  // a new activity's start time, so the listener's check holds for that start too.
  float timeBefore = 0;
  if (c.withListener)
    act.AddStartListener(engine::EventKey{&listener, 0}, [&] {
      // Listeners see the new state but the old time.
      EXPECT_TRUE(act.Active());
      EXPECT_EQ(act.LastStartTime(), timeBefore);
      ++listener;
    });
  int asked = 0;
  // With -1 no approver is set at all, which differs from one that refuses: only the missing one
  // causes the warning.
  if (c.approver >= 0)
    act.SetStartTryer([&] {
      ++asked;
      return c.approver == 1;
    });
  // ForceStart does not ask the approver, so asked stays at 0 here. With a listener present it
  // stamps the time as 2.
  if (c.startActive) act.ForceStart();
  timeBefore = act.LastStartTime();
  // The forced start above may have run the listener, so the count starts afresh and covers
  // TryStart alone.
  listener = 0;
  rt.clock().time = 7;
  EXPECT_EQ(act.TryStart(c.bypass), c.expectResult);
  EXPECT_EQ(act.Active(), c.expectActive);
  EXPECT_EQ(asked, c.expectApproverCalls);
  EXPECT_EQ(listener, c.expectListenerCalls);
  EXPECT_EQ(log.Count(kNoTryer), c.expectWarning ? 1 : 0);
  // The possible times tell who stamped last: 0 means nobody, 2 the forced start and 7 the
  // TryStart. An approved start without listeners stays at 0, because the stamp is made only when
  // somebody listens.
  EXPECT_EQ(act.LastStartTime(), c.expectStartTime);
}

// Bypass lifts only the refusal for being active already; the approver is still needed. If it
// approves, listeners run again and the time moves from 2 to 7. If there is none, the call warns
// and returns false, but the activity stays on.
INSTANTIATE_TEST_SUITE_P(
    Record, ActivityStartTable,
    ::testing::Values(
        ActivityCase{"NoApproverWarnsAndRefuses", false, -1, true, false, false, false, 0, 0, true, 0},
        ActivityCase{"RefusedByApprover", false, 0, true, false, false, false, 1, 0, false, 0},
        ActivityCase{"Approved", false, 1, true, false, true, true, 1, 1, false, 7},
        ActivityCase{"ApprovedWithoutListenerKeepsTime", false, 1, false, false, true, true, 1, 0, false, 0},
        ActivityCase{"ActiveWithoutBypassAsksNobody", true, 1, true, false, false, true, 0, 0, false, 2},
        ActivityCase{"ActiveWithBypassRunsListenersAgain", true, 1, true, true, true, true, 1, 1, false, 7},
        ActivityCase{"ActiveWithBypassNoApproverWarns", true, -1, true, true, false, true, 0, 0, true, 2}),
    [](const ::testing::TestParamInfo<ActivityCase>& i) { return std::string(i.param.name); });

TEST(RecordActivity, StopAndForcedTransitions) {
  engine::Runtime rt;
  LogCapture log;
  Activity act;
  int starts = 0, stops = 0;
  act.AddStartListener(engine::EventKey{&starts, 0}, [&] { ++starts; });
  act.AddStopListener(engine::EventKey{&stops, 0}, [&] { ++stops; });

  rt.clock().time = 1;
  EXPECT_FALSE(act.TryStop());  // inactive
  act.ForceStart();
  EXPECT_EQ(act.LastStartTime(), 1.0f);
  rt.clock().time = 3;
  act.ForceStart();  // already on: nothing, the time included
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(act.LastStartTime(), 1.0f);

  EXPECT_FALSE(act.TryStop());  // no stop approver: silent refusal
  EXPECT_TRUE(act.Active());
  EXPECT_TRUE(log.lines.empty());

  act.SetStopTryer([] { return false; });
  EXPECT_FALSE(act.TryStop());
  // This takes the place of the refusing approver, so the next TryStop goes through.
  act.SetStopTryer([] { return true; });
  rt.clock().time = 4;
  EXPECT_TRUE(act.TryStop());
  EXPECT_FALSE(act.Active());
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(act.LastEndTime(), 4.0f);

  act.ForceStop();  // already off
  EXPECT_EQ(stops, 1);
  act.SetStopTryer(nullptr);  // empties the list
  act.ForceStart();
  // With the approver gone, TryStop refuses again, as it did before one was ever set.
  EXPECT_FALSE(act.TryStop());
  rt.clock().time = 9;
  // The forced stop needs no approver and still stamps the end time.
  act.ForceStop();
  EXPECT_EQ(act.LastEndTime(), 9.0f);
}

TEST(RecordActivity, SettingAnApproverReplacesTheOldOne) {
  engine::Runtime rt;
  Activity act;
  act.SetStartTryer([] { return false; });
  act.SetStartTryer([] { return true; });
  EXPECT_TRUE(act.TryStart());
}

// --- Message and Attempt -----------------------------------------------------

TEST(RecordMessage, SendStampsOnlyWhenSomebodyListens) {
  engine::Runtime rt;
  Message<> m;
  rt.clock().time = 5;
  m.Send();
  // Zero stands for never stamped: the message was sent at 5, but nobody was listening.
  EXPECT_EQ(m.LastCallTime(), 0.0f);
  float seenTime = -1;
  // Reading the time inside the listener shows the order: a message stamps first and then calls,
  // the reverse of an activity, whose start listeners still see the old time.
  m.AddListener(engine::EventKey{&seenTime, 0}, [&] { seenTime = m.LastCallTime(); });
  m.Send();
  EXPECT_EQ(m.LastCallTime(), 5.0f);
  EXPECT_EQ(seenTime, 5.0f);  // stamped before the listeners run

  Message<float> withArg;
  std::vector<float> got;
  withArg.AddListener(engine::EventKey{&got, 0}, [&](float x) { got.push_back(x); });
  withArg.AddListener(engine::EventKey{&got, 1}, [&](float x) { got.push_back(x * 10); });
  withArg.Send(1.5f);
  // Both listeners get the same argument in the order they were added: 1.5 as it is, then 1.5 * 10
  // = 15.
  EXPECT_EQ(got, (std::vector<float>{1.5f, 15.0f}));
  EXPECT_TRUE(withArg.RemoveListener(engine::EventKey{&got, 0}));
  // The key was used once, so a second removal finds nothing and says so.
  EXPECT_FALSE(withArg.RemoveListener(engine::EventKey{&got, 0}));
}

TEST(RecordAttempt, WithoutArgumentsNoApproverMeansYes) {
  engine::Runtime rt;
  rt.clock().time = 3;
  Attempt<> plain;
  int ran = 0;
  EXPECT_TRUE(plain.Try());  // no listener: no time
  EXPECT_EQ(plain.LastExecutionTime(), 0.0f);
  plain.AddListener(engine::EventKey{&ran, 0}, [&] { ++ran; });
  EXPECT_TRUE(plain.Try());
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(plain.LastExecutionTime(), 3.0f);
  // A refusal ends the attempt before the listeners, so ran stays at 1.
  plain.SetTryer([] { return false; });
  EXPECT_FALSE(plain.Try());
  EXPECT_EQ(ran, 1);
}

TEST(RecordAttempt, WithArgumentsNoApproverMeansNo) {
  engine::Runtime rt;
  Attempt<bool, std::int32_t> use;
  std::vector<int> got;
  // The sign carries the bool, so one number shows both arguments: (true, 4) would give 4 and
  // (false, 2) gives -2.
  use.AddListener(engine::EventKey{&got, 0}, [&](bool b, std::int32_t i) { got.push_back(b ? i : -i); });
  EXPECT_FALSE(use.Try(true, 4));
  EXPECT_TRUE(got.empty());
  // The approver gets the same arguments as the listeners. This one looks only at the number, so 0
  // is refused and 2 passes even with false.
  use.SetTryer([](bool, std::int32_t i) { return i > 0; });
  EXPECT_FALSE(use.Try(true, 0));
  EXPECT_TRUE(use.Try(false, 2));
  EXPECT_EQ(got, (std::vector<int>{-2}));
}

// --- the record and its parts ------------------------------------------------------

struct Part : EntityComponent {
  // Counts how often the record tells this part that it has started.
  int entityStarts = 0;
  void OnEntityStart() override { ++entityStarts; }
};
// This type and the next add nothing of their own; they give the tests something to call the
// inherited lookups on.
struct BodyPart : HumanoidComponent {};
struct PlayerPart : PlayerComponent {};

TEST(RecordPlayer, ANewRecordStartsAsDescribed) {
  engine::Runtime rt;
  Player& p = rt.NewScene().CreateObject("player").AddComponent<Player>();
  EXPECT_TRUE(p.IsGrounded.Get());
  EXPECT_EQ(p.Velocity.Get(), glm::vec3(0.0f));
  // The factor scales the movement speed, so its neutral start is 1 and not 0.
  EXPECT_EQ(p.MovementSpeedFactor.Get(), 1.0f);
  EXPECT_EQ(p.MoveCycle.Get(), 0.0f);
  EXPECT_FALSE(p.Walk.Active() || p.Run.Active() || p.Jump.Active() || p.Aim.Active());
  // A fresh record has no camera, so whoever asks for it must be ready for null.
  EXPECT_EQ(p.Camera(), nullptr);
}

struct LookupCase {
  const char* name;
  int partOn;  // 0 above the record, 1 on it, 2 its child, 3 its grandchild
  bool expectFound;
};

class OwnerLookupTable : public ::testing::TestWithParam<LookupCase> {};

TEST_P(OwnerLookupTable, FindsTheRecordOnItselfOrAbove) {
  const LookupCase& c = GetParam();
  engine::Runtime rt;
  engine::Scene& s = rt.NewScene();
  engine::SceneObject& top = s.CreateObject("top");
  engine::SceneObject& rec = s.CreateObject("record", &top.transform());
  engine::SceneObject& child = s.CreateObject("child", &rec.transform());
  engine::SceneObject& grand = s.CreateObject("grand", &child.transform());
  Player& player = rec.AddComponent<Player>();
  engine::SceneObject* where[] = {&top, &rec, &child, &grand};
  engine::SceneObject& o = *where[c.partOn];
  Part& e = o.AddComponent<Part>();
  BodyPart& h = o.AddComponent<BodyPart>();
  PlayerPart& p = o.AddComponent<PlayerPart>();
  // The same Player answers all three lookups, each returning it as its own type. The search goes
  // from the part's object upwards only, so a part above the record gets null.
  EXPECT_EQ(e.Entity(), c.expectFound ? static_cast<Entity*>(&player) : nullptr);
  EXPECT_EQ(h.Humanoid(), c.expectFound ? static_cast<Humanoid*>(&player) : nullptr);
  EXPECT_EQ(p.Player(), c.expectFound ? &player : nullptr);
}

INSTANTIATE_TEST_SUITE_P(Record, OwnerLookupTable,
                         ::testing::Values(LookupCase{"Above", 0, false}, LookupCase{"Same", 1, true},
                                           LookupCase{"Child", 2, true}, LookupCase{"Grandchild", 3, true}),
                         [](const ::testing::TestParamInfo<LookupCase>& i) { return std::string(i.param.name); });

TEST(RecordPlayer, LookupSearchesAgainUntilItFindsAndAfterTheRecordGoes) {
  engine::Runtime rt;
  engine::Scene& s = rt.NewScene();
  engine::SceneObject& root = s.CreateObject("root");
  engine::SceneObject& child = s.CreateObject("child", &root.transform());
  PlayerPart& part = child.AddComponent<PlayerPart>();
  EXPECT_EQ(part.Player(), nullptr);
  Player& first = root.AddComponent<Player>();
  // The earlier null was not remembered as the answer, so parts may be made and asked before their
  // record exists.
  EXPECT_EQ(part.Player(), &first);  // found once there is one
  rt.Destroy(first);
  // The frame lets the destruction take effect before the lookup is tried again.
  rt.Frame(0.02f);
  // A record found earlier is not handed out once destroyed: the lookup gives null instead of a
  // dangling pointer.
  EXPECT_EQ(part.Player(), nullptr);
  Player& second = child.AddComponent<Player>();
  EXPECT_EQ(part.Player(), &second);
}

TEST(RecordPlayer, StartTellsEveryPartOnceInactiveOnesToo) {
  engine::Runtime rt;
  std::vector<Part*> parts;
  Player* player = nullptr;
  // The whole hierarchy is built while the scene loads, before any frame runs, so parts added
  // after the player are already in place when it starts.
  rt.RegisterScene("s", [&](engine::Scene& s) {
    engine::SceneObject& root = s.CreateObject("root");
    player = &root.AddComponent<Player>();
    parts.push_back(&root.AddComponent<Part>());
    engine::SceneObject& a = s.CreateObject("a", &root.transform());
    parts.push_back(&a.AddComponent<Part>());
    engine::SceneObject& off = s.CreateObject("off", &a.transform());
    off.SetActive(false);
    parts.push_back(&off.AddComponent<Part>());
    engine::SceneObject& outside = s.CreateObject("outside");
    parts.push_back(&outside.AddComponent<Part>());
  });
  rt.LoadSceneNow("s");
  rt.Frame(0.02f);
  // A second frame shows that the start is not repeated: the counts below must still be 1.
  rt.Frame(0.02f);
  EXPECT_EQ(parts[0]->entityStarts, 1);
  EXPECT_EQ(parts[1]->entityStarts, 1);
  EXPECT_EQ(parts[2]->entityStarts, 1);
  // This part is in the same scene but not under the player's object, so it is not told.
  EXPECT_EQ(parts[3]->entityStarts, 0);
}

TEST(RecordPlayer, ListenersOfADestroyedComponentAreNotCalled) {
  engine::Runtime rt;
  engine::Scene& s = rt.NewScene();
  Player& player = s.CreateObject("p").AddComponent<Player>();
  // The listener sits on an object of its own, so destroying it leaves the sending player alive.
  PlayerPart& part = s.CreateObject("listener").AddComponent<PlayerPart>();
  int calls = 0;
  // Passing the component instead of a key ties the listener to that component's life, so nobody
  // has to remove it by hand.
  player.MoveCycleEnded.AddListener(part, [&] { ++calls; });
  player.MoveCycleEnded.Send();
  rt.Destroy(part.sceneObject());
  rt.Frame(0.02f);
  player.MoveCycleEnded.Send();
  EXPECT_EQ(calls, 1);
}

// --- scene singletons ------------------------------------------------------------

struct Manager : Singleton<Manager> {};

TEST(RecordSingleton, FindsNeverMakesAndFindsAgainAfterDestruction) {
  engine::Runtime rt;
  engine::Scene& s = rt.NewScene();
  EXPECT_EQ(Manager::Instance(), nullptr);
  EXPECT_EQ(s.objects().size(), 0u);  // nothing made
  engine::SceneObject& inactive = s.CreateObject("inactive");
  inactive.SetActive(false);
  inactive.AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), nullptr);  // active ones only
  Manager& a = s.CreateObject("a").AddComponent<Manager>();
  Manager& b = s.CreateObject("b").AddComponent<Manager>();
  // With two active ones in the scene, the one created first is found.
  EXPECT_EQ(Manager::Instance(), &a);
  rt.Destroy(a.sceneObject());
  rt.Frame(0.02f);
  // The instance found before is gone, so the lookup searches again and arrives at b, the only
  // active one left.
  EXPECT_EQ(Manager::Instance(), &b);
}

}  // namespace
}  // namespace Staltor
