// The order in which the runtime calls components, on real scenes stepped
// frame by frame.
#include <gtest/gtest.h>

#include <iterator>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Core.h"

using namespace engine;

namespace {

// Where probes write their steps. It is null outside a running test, so a step that runs while the
// fixture's runtime is being destroyed writes nothing.
std::vector<std::string>* g_log = nullptr;
void Note(const std::string& s) {
  if (g_log) g_log->push_back(s);
}

// Writes each lifecycle step to the shared log under its id. The per-frame steps are logged only
// the first time, which keeps the expected lists short; the counters go on counting every call.
class Probe : public Component {
 public:
  explicit Probe(std::string id = "p") : id(std::move(id)) {}
  std::string id;
  int frames = 0, physics = 0, after = 0;

 protected:
  void OnCreate() override { Note(id + ".create"); }
  void OnEnable() override { Note(id + ".enable"); }
  void OnDisable() override { Note(id + ".disable"); }
  void OnStart() override { Note(id + ".start"); }
  void OnFrame() override {
    if (frames++ == 0) Note(id + ".frame");
  }
  void OnPhysicsStep() override {
    if (physics++ == 0) Note(id + ".physics");
  }
  void OnAfterFrame() override {
    if (after++ == 0) Note(id + ".after");
  }
  void OnDestroy() override { Note(id + ".destroy"); }
};

// The log is declared before the runtime and so outlives it.
class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log = &log; }
  void TearDown() override { g_log = nullptr; }
  std::vector<std::string> log;
  Runtime rt;
};

// Create and enable run as a pair for each component, in the order they were added. The frame then
// goes through all components one phase at a time: start, physics, frame, after. A frame of 0.02 s
// is just long enough for one physics step, which is why physics shows up in the first frame.
TEST_F(LifecycleTest, EveryCreationRunsBeforeAnyStartAndStartBeforeTheFirstStep) {
  rt.RegisterScene("s", [](Scene& s) {
    s.CreateObject("a").AddComponent<Probe>("a");
    auto& b = s.CreateObject("b");
    b.AddComponent<Probe>("b1");
    b.AddComponent<Probe>("b2");
  });
  ASSERT_NE(rt.LoadSceneNow("s"), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"a.create", "a.enable", "b1.create", "b1.enable", "b2.create", "b2.enable"}));
  log.clear();
  rt.Frame(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"a.start", "b1.start", "b2.start", "a.physics", "b1.physics", "b2.physics",
                                           "a.frame", "b1.frame", "b2.frame", "a.after", "b1.after", "b2.after"}));
}

TEST_F(LifecycleTest, NothingRunsWhileASceneIsBeingBuilt) {
  rt.RegisterScene("s", [this](Scene& s) {
    s.CreateObject("a").AddComponent<Probe>("a");
    // Creation steps wait until the builder has returned, so a builder can set up a component
    // after adding it and before its OnCreate runs.
    EXPECT_TRUE(log.empty());
  });
  rt.LoadSceneNow("s");
  EXPECT_EQ(log.size(), 2u);
}

// In a scene that is already live, AddComponent itself runs create and enable before it returns;
// only the start step is left to the next frame.
TEST_F(LifecycleTest, ComponentAddedAtRunTimeStartsBeforeItsFirstStep) {
  Scene& s = rt.NewScene();
  auto& o = s.CreateObject("o");
  rt.Frame(0.02f);
  auto& p = o.AddComponent<Probe>("late");
  EXPECT_EQ(log, (std::vector<std::string>{"late.create", "late.enable"}));
  rt.Frame(0.02f);
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[2], "late.start");
  EXPECT_EQ(p.frames, 1);
}

// Adding a component to an inactive object calls nothing at all. The first activation runs create
// and enable inside SetActive, not at the next frame.
TEST_F(LifecycleTest, InactiveObjectIsCreatedWhenFirstActivated) {
  Scene& s = rt.NewScene();
  auto& o = s.CreateObject("o");
  o.SetActive(false);
  auto& p = o.AddComponent<Probe>("p");
  rt.Frame(0.02f);
  EXPECT_TRUE(log.empty());
  o.SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"p.create", "p.enable"}));
  rt.Frame(0.02f);
  EXPECT_EQ(p.frames, 1);
  o.SetActive(false);
  EXPECT_EQ(log.back(), "p.disable");
}

// Switching off before the first frame leaves the start step owed. It runs once, in the first
// frame in which the component is enabled, still ahead of its physics and frame steps.
TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotStartedOrStepped) {
  Scene& s = rt.NewScene();
  auto& o = s.CreateObject("o");
  auto& p = o.AddComponent<Probe>("p");
  p.SetEnabled(false);
  rt.Frame(0.02f);
  EXPECT_EQ(p.frames, 0);
  p.SetEnabled(true);
  rt.Frame(0.02f);
  EXPECT_EQ(p.frames, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"p.create", "p.enable", "p.disable", "p.enable", "p.start", "p.physics",
                                           "p.frame", "p.after"}));
}

// The child's own flag never changes; only its effective state follows the parent. Code that must
// know whether an object really runs has to ask activeInHierarchy.
TEST_F(LifecycleTest, ParentDeactivationReachesChildren) {
  Scene& s = rt.NewScene();
  auto& parent = s.CreateObject("parent");
  auto& child = s.CreateObject("child", &parent.transform());
  child.AddComponent<Probe>("c");
  parent.SetActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  EXPECT_EQ(log.back(), "c.disable");
  parent.SetActive(true);
  EXPECT_TRUE(child.activeInHierarchy());
  EXPECT_EQ(log.back(), "c.enable");
}

// Not even the disable step runs inside the Destroy call; disable and destroy both come when the
// frame carries the removal out. A probe logs only its first frame step, so this log does not tell
// whether the object is still stepped in its last frame.
TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
  Scene& s = rt.NewScene();
  auto& o = s.CreateObject("o");
  o.AddComponent<Probe>("p");
  Ref<SceneObject> ref(o);
  rt.Frame(0.02f);
  log.clear();
  Destroy(o);
  EXPECT_TRUE(ref);  // still there until the frame ends
  EXPECT_TRUE(log.empty());
  rt.Frame(0.02f);
  EXPECT_FALSE(ref);
  EXPECT_EQ(log, (std::vector<std::string>{"p.disable", "p.destroy"}));
}

// A later call can bring the end nearer but never put it off: of 1.0, 0.3 and 5.0 the 0.3 wins.
// The object is there at 0.28 s and gone by 0.32 s; the second extra frame keeps the check clear
// of float rounding at 0.30.
TEST_F(LifecycleTest, DelayedDestroyKeepsTheEarliestDeadline) {
  Scene& s = rt.NewScene();
  Ref<SceneObject> ref(s.CreateObject("o"));
  Destroy(*ref, 1.0f);
  Destroy(*ref, 0.3f);
  Destroy(*ref, 5.0f);
  for (int i = 0; i < 14; ++i) rt.Frame(0.02f);  // 0.28 s
  EXPECT_TRUE(ref);
  rt.Frame(0.02f);
  rt.Frame(0.02f);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildren) {
  Scene& s = rt.NewScene();
  auto& parent = s.CreateObject("parent");
  Ref<SceneObject> child(s.CreateObject("child", &parent.transform()));
  child->AddComponent<Probe>("c");
  Destroy(parent);
  rt.Frame(0.02f);
  EXPECT_FALSE(child);
  EXPECT_EQ(s.objects().size(), 0u);
  EXPECT_EQ(log.back(), "c.destroy");
}

// The component disappears from lookups at once, but handles to it stay valid until the frame
// ends. The one component left is the transform.
TEST_F(LifecycleTest, ComponentDestroyLeavesTheObject) {
  Scene& s = rt.NewScene();
  auto& o = s.CreateObject("o");
  Ref<Probe> p(o.AddComponent<Probe>("p"));
  Destroy(*p);
  EXPECT_EQ(o.GetComponent<Probe>(), nullptr);  // marked components are not found
  rt.Frame(0.02f);
  EXPECT_FALSE(p);
  EXPECT_TRUE(o.IsAlive());
  EXPECT_EQ(o.components().size(), 1u);
}

// Makes an object with a Probe from inside its own start step.
class Spawner : public Component {
 public:
  Ref<SceneObject> made;

 protected:
  void OnStart() override { made = CreateObject("spawned"); made->AddComponent<Probe>("s"); }
};

// The new probe must be started and also get its frame step in the frame that made it, so the list
// of pending starts has to be worked until it is empty.
TEST_F(LifecycleTest, ObjectMadeInAStartStepStartsInTheSameFrame) {
  Scene& s = rt.NewScene();
  auto& sp = s.CreateObject("o").AddComponent<Spawner>();
  rt.Frame(0.02f);
  ASSERT_TRUE(sp.made);
  EXPECT_EQ(sp.made->GetComponent<Probe>()->frames, 1);
}

// Steps are paid for from saved-up scaled time. The 0.05 s frame pays for two steps of 0.02 and
// keeps 0.01, and the next 0.01 completes a third. At time scale 0 nothing is saved, so no step
// runs, while the unscaled delta still shows the real 0.5 s.
TEST_F(LifecycleTest, PhysicsStepsFollowTheAccumulatorAndTimeScale) {
  Scene& s = rt.NewScene();
  auto& p = s.CreateObject("o").AddComponent<Probe>();
  rt.Frame(0.05f);  // two steps, 0.01 s left over
  EXPECT_EQ(p.physics, 2);
  rt.Frame(0.01f);  // 0.02 reached
  EXPECT_EQ(p.physics, 3);
  Time::SetTimeScale(0);
  rt.Frame(0.5f);
  EXPECT_EQ(p.physics, 3);
  EXPECT_FLOAT_EQ(Time::delta(), 0.0f);
  EXPECT_FLOAT_EQ(Time::unscaledDelta(), 0.5f);
}

class FixedTimeReader : public Component {
 public:
  // Starts at a value no delta can have, so a step that never ran is not taken for a right answer.
  float seenInStep = -1;

 protected:
  void OnPhysicsStep() override { seenInStep = Time::delta(); }
};

// A thirtieth of a second holds one step. Inside it Time::delta() reads 0.02, and afterwards it
// reads the frame's length again, so the same movement code works in both places.
TEST_F(LifecycleTest, FrameTimeReadsAsTheFixedStepInsideAPhysicsStep) {
  Scene& s = rt.NewScene();
  auto& r = s.CreateObject("o").AddComponent<FixedTimeReader>();
  rt.Frame(1.0f / 30.0f);
  EXPECT_FLOAT_EQ(r.seenInStep, 0.02f);
  EXPECT_NEAR(Time::delta(), 1.0f / 30.0f, 1e-6);
}

// A frame of 5 s counts as a third of a second, which bounds how many physics steps a hitch can
// cause. A NaN frame must not reach the clock, since adding it once would make the time NaN for
// good.
TEST_F(LifecycleTest, LongHitchIsCappedAndNaNFrameTimeIgnored) {
  rt.NewScene();
  rt.Frame(5.0f);
  EXPECT_NEAR(Time::delta(), 1.0f / 3.0f, 1e-6);
  const float before = Time::time();
  rt.Frame(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(Time::time(), before);
}

// --- copies --------------------------------------------------------------

class Linker : public Component {
 public:
  Ref<SceneObject> target;
  Ref<Probe> probe;
  Ref<SceneObject> outside;
  int value = 0;
};

// Handles that point into the copied tree are moved to the matching object or component in the
// copy. The others, like outside, keep their target. This covers handles to components as well as
// to objects, with no code in Linker to help.
TEST_F(LifecycleTest, CopyPointsInnerReferencesIntoTheCopy) {
  Scene& s = rt.NewScene();
  auto& outside = s.CreateObject("outside");
  auto& root = s.CreateObject("car");
  auto& wheel = s.CreateObject("wheel", &root.transform());
  auto& probe = wheel.AddComponent<Probe>("w");
  auto& link = root.AddComponent<Linker>();
  link.target = Ref<SceneObject>(wheel);
  link.probe = Ref<Probe>(probe);
  link.outside = Ref<SceneObject>(outside);
  link.value = 7;
  root.transform().SetPosition({1, 2, 3});
  wheel.transform().SetLocalPosition({0, 0, 1});

  log.clear();
  SceneObject& copy = Copy(root);
  EXPECT_EQ(copy.name(), "car(Clone)");
  auto* cl = copy.GetComponent<Linker>();
  ASSERT_NE(cl, nullptr);
  EXPECT_EQ(cl->value, 7);
  ASSERT_EQ(copy.transform().childCount(), 1);
  SceneObject& cwheel = copy.transform().GetChild(0)->sceneObject();
  // Only the root of the copy gets the "(Clone)" ending, so children can still be found by name.
  EXPECT_EQ(cwheel.name(), "wheel");
  EXPECT_EQ(cl->target.get(), &cwheel);
  EXPECT_EQ(cl->probe.get(), cwheel.GetComponent<Probe>());
  EXPECT_EQ(cl->outside.get(), &outside);  // outside the copy: unchanged
  EXPECT_EQ(link.target.get(), &wheel);    // the original is untouched
  // The root's (1, 2, 3) plus the wheel's local (0, 0, 1).
  EXPECT_EQ(cwheel.transform().position(), glm::vec3(1, 2, 4));
  EXPECT_EQ(log, (std::vector<std::string>{"w.create", "w.enable"}));
}

// --- routines --------------------------------------------------------------

class Ticker : public Component {
 public:
  int ticks = 0;
  bool finished = false;
  // Ticks before it waits, so n ticks need n further frames before finished is set.
  Routine Count(int n) {
    for (int i = 0; i < n; ++i) {
      ++ticks;
      co_await NextFrame();
    }
    finished = true;
  }
  Routine Wait(float s) {
    co_await Seconds(s);
    finished = true;
  }
  // Waits for a nested routine; the added 100 marks the moment the outer one goes on.
  Routine Outer() {
    ++ticks;
    co_await Count(2);
    ticks += 100;
  }
  bool flag = false;
  Routine WaitFlag() {
    co_await Until([this] { return flag; });
    finished = true;
  }
};

// StartRoutine runs the body up to its first wait, so the first tick is there before any frame.
// Two frames bring the other ticks, the third only ends the loop, and the finished routine is then
// dropped from the count.
TEST_F(LifecycleTest, RoutineRunsAtOnceThenOncePerFrame) {
  Scene& s = rt.NewScene();
  auto& t = s.CreateObject("o").AddComponent<Ticker>();
  t.StartRoutine(t.Count(3));
  EXPECT_EQ(t.ticks, 1);
  rt.Frame(0.02f);
  EXPECT_EQ(t.ticks, 2);
  rt.Frame(0.02f);
  rt.Frame(0.02f);
  EXPECT_TRUE(t.finished);
  EXPECT_EQ(rt.RoutineCount(), 0u);
}

// Four frames make 0.08 s, still short of 0.1; the fifth reaches it and the routine resumes in
// that same frame.
TEST_F(LifecycleTest, RoutineWaitsSecondsOnTheGameClock) {
  Scene& s = rt.NewScene();
  auto& t = s.CreateObject("o").AddComponent<Ticker>();
  t.StartRoutine(t.Wait(0.1f));
  for (int i = 0; i < 4; ++i) rt.Frame(0.02f);
  EXPECT_FALSE(t.finished);
  rt.Frame(0.02f);
  EXPECT_TRUE(t.finished);
}

TEST_F(LifecycleTest, RoutineAwaitsAChildAndAConditions) {
  Scene& s = rt.NewScene();
  auto& t = s.CreateObject("o").AddComponent<Ticker>();
  t.StartRoutine(t.Outer());
  EXPECT_EQ(t.ticks, 2);  // outer's own tick and the child's first
  rt.Frame(0.02f);
  EXPECT_EQ(t.ticks, 3);
  // The child ends in this frame and the outer routine goes on at once: 3 and 100 make 103, with
  // no frame lost between them.
  rt.Frame(0.02f);
  EXPECT_EQ(t.ticks, 103);

  t.finished = false;
  t.StartRoutine(t.WaitFlag());
  rt.Frame(0.02f);
  EXPECT_FALSE(t.finished);
  t.flag = true;
  rt.Frame(0.02f);
  EXPECT_TRUE(t.finished);
}

// Three ways to stop a routine: its object is destroyed, its object is switched off, or its handle
// is stopped. The tick counts are read after the calls and before the next frame, so a single
// further tick would show.
TEST_F(LifecycleTest, RoutineStopsWithItsOwnerAndOnDeactivation) {
  Scene& s = rt.NewScene();
  auto& a = s.CreateObject("a");
  auto& ta = a.AddComponent<Ticker>();
  ta.StartRoutine(ta.Count(100));
  auto& b = s.CreateObject("b");
  auto& tb = b.AddComponent<Ticker>();
  tb.StartRoutine(tb.Count(100));
  auto& c = s.CreateObject("c");
  auto& tc = c.AddComponent<Ticker>();
  RoutineHandle h = tc.StartRoutine(tc.Count(100));
  rt.Frame(0.02f);
  Destroy(a);
  b.SetActive(false);
  tc.StopRoutine(h);
  const int bt = tb.ticks, ct = tc.ticks;
  rt.Frame(0.02f);
  rt.Frame(0.02f);
  EXPECT_EQ(rt.RoutineCount(), 0u);
  EXPECT_EQ(tb.ticks, bt);
  EXPECT_EQ(tc.ticks, ct);
  b.SetActive(true);  // a stopped routine stays stopped
  rt.Frame(0.02f);
  EXPECT_EQ(tb.ticks, bt);
}

// Calling Count only makes the routine; none of its body runs until StartRoutine accepts it. That
// is why a refusal leaves ticks at 0. The caller gets an empty handle and one message is logged.
TEST_F(LifecycleTest, RoutineRefusedOnAnInactiveObject) {
  Scene& s = rt.NewScene();
  auto& o = s.CreateObject("o");
  auto& t = o.AddComponent<Ticker>();
  o.SetActive(false);
  std::vector<std::string> msgs;
  SetLogSink([&](LogLevel, std::string_view m) { msgs.emplace_back(m); });
  EXPECT_FALSE(t.StartRoutine(t.Count(3)));
  SetLogSink(nullptr);
  EXPECT_EQ(t.ticks, 0);
  EXPECT_EQ(msgs.size(), 1u);
}

// Calls are found again by their name. With frames of 0.02 s a delay of 0.05 is due in the third
// frame, at 0.06, not earlier. Once it has run, the name is no longer pending.
TEST_F(LifecycleTest, DelayedCallsRunWhenDueAndCanBeCancelled) {
  Scene& s = rt.NewScene();
  auto& t = s.CreateObject("o").AddComponent<Ticker>();
  int a = 0, b = 0;
  t.CallLater("a", 0.05f, [&] { ++a; });
  t.CallLater("b", 0.05f, [&] { ++b; });
  EXPECT_TRUE(t.IsCallPending("a"));
  t.CancelCalls("b");
  EXPECT_FALSE(t.IsCallPending("b"));
  rt.Frame(0.02f);
  rt.Frame(0.02f);
  EXPECT_EQ(a, 0);
  rt.Frame(0.02f);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  EXPECT_FALSE(t.IsCallPending("a"));
}

// --- scenes ----------------------------------------------------------------

TEST_F(LifecycleTest, BackgroundLoadRunsOneStageAFrameThenSwitches) {
  int built = 0;
  rt.RegisterScene("Game", std::vector<SceneStage>{
                               [&](Scene& s) { s.CreateObject("one").AddComponent<Probe>("one"); ++built; },
                               [&](Scene& s) { s.CreateObject("two"); ++built; },
                               [&](Scene& s) { s.CreateObject("three"); ++built; },
                           });
  Scene& old = rt.NewScene("menu");
  Ref<SceneObject> menuThing(old.CreateObject("menuThing"));
  auto& loader = old.CreateObject("loader");
  // The loader and its routine have to outlive the menu scene, while menuThing, made in the same
  // scene but not kept, goes with it.
  KeepAcrossLoads(loader);
  Ref<SceneObject> kept(loader);
  auto& t = loader.AddComponent<Ticker>();
  t.StartRoutine(t.Count(100));

  auto load = rt.LoadSceneInBackground("game");  // names match without regard to case
  std::vector<float> progress;
  while (!load->isDone) {
    rt.Frame(0.02f);
    progress.push_back(load->progress);
    // Ends the loop if the load never finishes.
    ASSERT_LT(progress.size(), 10u);
  }
  EXPECT_EQ(built, 3);
  // Three frames for the stages and one for the switch. Progress must rise in each of them, as a
  // loading bar would show it.
  EXPECT_EQ(progress.size(), 4u);
  for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i], progress[i - 1]);
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  // 0.9 of the way once every stage has run; 1 once the scene is live.
  const float expected[] = {0.3f, 0.6f, 0.9f, 1.0f};
  for (std::size_t i = 0; i < progress.size() && i < std::size(expected); ++i) EXPECT_FLOAT_EQ(progress[i], expected[i]);
  EXPECT_FALSE(menuThing);
  EXPECT_TRUE(kept);
  // The scene carries the name it was registered under, not the spelling used to ask for it.
  EXPECT_EQ(rt.activeScene().name(), "Game");
  EXPECT_NE(FindObject("two"), nullptr);
  EXPECT_NE(FindObject("loader"), nullptr);
  const int before = t.ticks;
  rt.Frame(0.02f);
  EXPECT_EQ(t.ticks, before + 1);  // the kept object's routine goes on
}

// Each way of loading reports the missing name in its own manner: a null scene, false, or a load
// object marked as failed. The background call still returns an object, so the caller can look at
// it without a null check. Each way logs one message.
TEST_F(LifecycleTest, UnknownSceneIsAClearErrorNotACrash) {
  std::vector<std::string> msgs;
  SetLogSink([&](LogLevel, std::string_view m) { msgs.emplace_back(m); });
  EXPECT_EQ(rt.LoadSceneNow("nowhere"), nullptr);
  EXPECT_FALSE(rt.LoadScene("nowhere"));
  auto load = rt.LoadSceneInBackground("nowhere");
  SetLogSink(nullptr);
  EXPECT_TRUE(load->failed);
  ASSERT_EQ(msgs.size(), 3u);
  EXPECT_NE(msgs[0].find("nowhere"), std::string::npos);
}

// The first stage succeeds and the second throws, so a half-built scene exists when the failure
// comes. It must be thrown away, and the menu must go on as the active scene, whichever way the
// load was asked for.
TEST_F(LifecycleTest, ASceneWhoseBuildThrowsIsReportedOnceAndThePlayStaysWhereItWas) {
  rt.RegisterScene("Broken", std::vector<SceneStage>{
                                 [](Scene& s) { s.CreateObject("half").AddComponent<Probe>("half"); },
                                 [](Scene&) { throw std::runtime_error("'PlayerConfig.json': is not valid JSON"); },
                             });
  for (const bool background : {false, true}) {
    SCOPED_TRACE(background ? "in the background" : "at the end of the frame");
    Scene& menu = rt.NewScene("Menu");
    Ref<SceneObject> menuThing(menu.CreateObject("menuThing"));
    std::vector<std::string> msgs;
    SetLogSink([&](LogLevel, std::string_view m) { msgs.emplace_back(m); });
    std::shared_ptr<const SceneLoad> load;
    if (background) load = rt.LoadSceneInBackground("Broken");
    else EXPECT_TRUE(rt.LoadScene("Broken"));
    for (int i = 0; i < 5; ++i) rt.Frame(0.02f);
    // The sink refers to msgs, which lives for one pass of the loop only.
    SetLogSink(nullptr);
    EXPECT_EQ(rt.activeScene().name(), "Menu");
    EXPECT_TRUE(menuThing);
    EXPECT_EQ(FindObject("half"), nullptr);
    if (load) {
      // A failed load also counts as done, so code that waits on isDone does not hang; it has to
      // look at failed afterwards.
      EXPECT_TRUE(load->isDone);
      EXPECT_TRUE(load->failed);
    }
    // One message after five frames: the broken build is not tried again. The text names both the
    // scene and what the exception said.
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_NE(msgs[0].find("'Broken' could not be built"), std::string::npos) << msgs[0];
    EXPECT_NE(msgs[0].find("PlayerConfig.json"), std::string::npos) << msgs[0];
  }
}

// Lookups by name and by type both pass over b once it is switched off. Only the type lookup is
// asked here to include inactive objects, and then it finds the Ticker.
TEST_F(LifecycleTest, FindByNameAndTypeSeeOnlyActiveObjectsUnlessAsked) {
  Scene& s = rt.NewScene();
  auto& a = s.CreateObject("a");
  a.AddComponent<Probe>("x");
  auto& b = s.CreateObject("b");
  b.AddComponent<Ticker>();
  b.SetActive(false);
  EXPECT_EQ(FindObject("a"), &a);
  EXPECT_EQ(FindObject("b"), nullptr);
  EXPECT_EQ(FindObjectOfType<Ticker>(), nullptr);
  EXPECT_NE(FindObjectOfType<Ticker>(true), nullptr);
  std::vector<Component*> all;
  FindObjectsOfType<Component>(all);
  EXPECT_EQ(all.size(), 2u);  // a's transform and probe
}

}  // namespace

namespace {

// Notes for each resume whether it happened inside a physics step.
class StepWaiter : public Component {
 public:
  std::vector<std::string> seen;
  Routine AfterSteps() {
    for (int i = 0; i < 2; ++i) {
      co_await NextPhysicsStep();
      seen.push_back(Time::inPhysicsStep() ? "in-step" : "outside");
    }
  }
};

// The first frame is too short for a step, so the routine stays where it is. Each wait then takes
// a step of its own: the second wait is not met by the step that ended the first.
TEST_F(LifecycleTest, RoutineCanWaitForPhysicsSteps) {
  Scene& s = rt.NewScene();
  auto& w = s.CreateObject("o").AddComponent<StepWaiter>();
  w.StartRoutine(w.AfterSteps());
  rt.Frame(0.01f);  // no physics step yet
  EXPECT_TRUE(w.seen.empty());
  rt.Frame(0.05f);  // two steps in this frame: one resume each
  EXPECT_EQ(w.seen, (std::vector<std::string>{"in-step", "in-step"}));
}

// The copy takes over the child's own switch, so its probe has had no create step yet. That step
// runs on the copy's first activation, just as for an object made inactive in the first place.
TEST_F(LifecycleTest, CopyOfAnInactiveChildStaysInactiveUntilSwitchedOn) {
  Scene& s = rt.NewScene();
  auto& root = s.CreateObject("root");
  auto& child = s.CreateObject("child", &root.transform());
  child.AddComponent<Probe>("c");
  child.SetActive(false);
  log.clear();
  SceneObject& copy = Copy(root);
  SceneObject& cchild = copy.transform().GetChild(0)->sceneObject();
  EXPECT_FALSE(cchild.activeSelf());
  EXPECT_TRUE(log.empty());
  cchild.SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"c.create", "c.enable"}));
}

// Asks for another object's destruction while its own is being carried out.
class ChainDestroyer : public Component {
 public:
  Ref<SceneObject> other;

 protected:
  void OnDestroy() override {
    if (other) Destroy(*other);
  }
};

// The request arrives while removals are already under way, yet one frame is enough, so requests
// added meanwhile are worked off too.
TEST_F(LifecycleTest, DestroyFromADestroyStepIsCarriedOutTheSameFrame) {
  Scene& s = rt.NewScene();
  auto& a = s.CreateObject("a");
  Ref<SceneObject> b(s.CreateObject("b"));
  a.AddComponent<ChainDestroyer>().other = b;
  Destroy(a);
  rt.Frame(0.02f);
  EXPECT_FALSE(b);
}

// Only the keeper was marked to be kept. Putting the screen under it moves the screen into the
// kept scene, so the load that clears the first scene passes it by.
TEST_F(LifecycleTest, ChildParentedUnderAKeptObjectSurvivesTheLoad) {
  rt.RegisterScene("next", [](Scene& s) { s.CreateObject("fresh"); });
  Scene& s = rt.NewScene("first");
  auto& keeper = s.CreateObject("Loader");
  KeepAcrossLoads(keeper);
  Ref<SceneObject> screen(s.CreateObject("screen"));
  screen->transform().SetParent(&keeper.transform());
  rt.LoadSceneNow("next");
  EXPECT_TRUE(screen);
  EXPECT_EQ(&screen->scene(), &rt.keptScene());
}

}  // namespace

namespace {

// Holds what the load call inside the frame step returned.
Scene* g_switchResult = nullptr;

class SceneSwitcher : public Component {
 protected:
  void OnFrame() override { g_switchResult = CurrentRuntime().LoadSceneNow("other"); }
};

TEST_F(LifecycleTest, LoadAtOnceDuringAFrameWaitsForTheFrameToEnd) {
  rt.RegisterScene("other", [](Scene& s) { s.CreateObject("there"); });
  Scene& s = rt.NewScene("here");
  s.CreateObject("switch").AddComponent<SceneSwitcher>();
  // Null is the expected answer, so the variable starts as something else; otherwise a switcher
  // that never ran would pass.
  g_switchResult = &s;
  s.CreateObject("after").AddComponent<Probe>("after");  // steps after the switcher in the same frame
  SetLogSink([](LogLevel, std::string_view) {});
  rt.Frame(0.02f);
  SetLogSink(nullptr);
  // In the middle of a frame the call cannot hand back a scene: it returns null and the switch is
  // made when the frame ends. Callers must not use the result unchecked.
  EXPECT_EQ(g_switchResult, nullptr);
  EXPECT_EQ(rt.activeScene().name(), "other");
  EXPECT_NE(FindObject("there"), nullptr);
  // The object behind the switcher stayed alive through the frame and was destroyed with its scene
  // afterwards.
  EXPECT_EQ(log.back(), "after.destroy");
}

}  // namespace

namespace {

// First everything is disabled from the parent down, so no component is still enabled when the
// first one is destroyed. Then children go before their parent, and components of one object go in
// the reverse of the order they were added.
TEST_F(LifecycleTest, DestroyingAnObjectDisablesItThenTakesItsChildrenThenDestroysLastToFirst) {
  Scene& s = rt.NewScene();
  auto& parent = s.CreateObject("parent");
  parent.AddComponent<Probe>("a1");
  parent.AddComponent<Probe>("a2");
  s.CreateObject("child", &parent.transform()).AddComponent<Probe>("c");
  rt.Frame(0.02f);
  log.clear();
  Destroy(parent);
  rt.Frame(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"a1.disable", "a2.disable", "c.disable", "c.destroy", "a2.destroy", "a1.destroy"}));
  EXPECT_TRUE(s.objects().empty());
}

class Unique : public Component {
 public:
  std::unique_ptr<int> value = std::make_unique<int>(1);  // makes the class impossible to copy
};

// One component that cannot be copied does not stop the copy: it is left out, the rest is copied,
// and a single message names the object.
TEST_F(LifecycleTest, CopyLeavesOutAComponentThatCannotBeCopiedAndSaysSo) {
  Scene& s = rt.NewScene();
  auto& o = s.CreateObject("crate");
  o.AddComponent<Unique>();
  o.AddComponent<Linker>().value = 3;
  std::vector<std::string> msgs;
  SetLogSink([&](LogLevel, std::string_view m) { msgs.emplace_back(m); });
  SceneObject& copy = Copy(o);
  SetLogSink(nullptr);
  EXPECT_EQ(copy.GetComponent<Unique>(), nullptr);
  ASSERT_NE(copy.GetComponent<Linker>(), nullptr);
  EXPECT_EQ(copy.GetComponent<Linker>()->value, 3);
  ASSERT_EQ(msgs.size(), 1u);
  EXPECT_NE(msgs[0].find("crate"), std::string::npos);
}

// Copying under a parent keeps the local position and not the place in the world: (1, 2, 3) under
// a holder at x = 10 ends up at (11, 2, 3). The copy belongs to the holder's scene, here the kept
// one, and takes over tag and layer.
TEST_F(LifecycleTest, CopyUnderAParentLivesInItsSceneAndKeepsTheLocalPose) {
  Scene& s = rt.NewScene();
  auto& holder = s.CreateObject("holder");
  KeepAcrossLoads(holder);
  holder.transform().SetPosition({10, 0, 0});
  auto& thing = s.CreateObject("thing");
  thing.SetTag("Player");
  thing.SetLayer(5);
  thing.transform().SetPosition({1, 2, 3});
  thing.AddComponent<Probe>("t");
  log.clear();
  SceneObject& copy = Copy(thing, &holder.transform());
  EXPECT_EQ(copy.name(), "thing(Clone)");
  EXPECT_EQ(&copy.scene(), &rt.keptScene());
  EXPECT_EQ(copy.transform().parent(), &holder.transform());
  EXPECT_EQ(copy.transform().localPosition(), glm::vec3(1, 2, 3));
  EXPECT_EQ(copy.transform().position(), glm::vec3(11, 2, 3));
  EXPECT_EQ(copy.tag(), "Player");
  EXPECT_EQ(copy.layer(), 5);
  EXPECT_EQ(log, (std::vector<std::string>{"t.create", "t.enable"}));
}

// An exact match wins even when another spelling was registered earlier, so "menu" loads "menu".
// Without one, the first registered name that matches is taken, so "MENU" loads "Menu".
TEST_F(LifecycleTest, SceneNamesMatchWithoutRegardToCaseTheExactSpellingFirst) {
  for (const char* name : {"Game", "Menu", "menu"}) rt.RegisterScene(name, [](Scene&) {});
  const struct {
    const char* asked;
    const char* loaded;
  } cases[] = {{"Game", "Game"}, {"game", "Game"}, {"GAME", "Game"}, {"menu", "menu"}, {"Menu", "Menu"}, {"MENU", "Menu"}};
  for (const auto& c : cases) {
    ASSERT_NE(rt.LoadSceneNow(c.asked), nullptr) << c.asked;
    EXPECT_EQ(rt.activeScene().name(), c.loaded) << c.asked;
  }
  EXPECT_TRUE(rt.HasScene("gAmE"));
  EXPECT_FALSE(rt.HasScene("Gam"));
}

// Writes to the same log as the probes, so its place among their steps can be checked.
struct UnloadWatcher final : Service {
  static constexpr ServiceOrder kServiceOrder = ServiceOrder::Ads;
  void SceneUnloading(Scene& s) override { Note("unloading " + s.name()); }
};

// A service hears of the unload while the old objects are still enabled, and can still read from
// them. The old scene is then fully torn down before the first create step of the new one.
TEST_F(LifecycleTest, ServicesHearOfAnUnloadBeforeItsObjectsGo) {
  rt.AddService<UnloadWatcher>();
  rt.RegisterScene("next", [](Scene& s) { s.CreateObject("fresh").AddComponent<Probe>("n"); });
  Scene& s = rt.NewScene("first");
  s.CreateObject("o").AddComponent<Probe>("p");
  log.clear();
  rt.LoadSceneNow("next");
  EXPECT_EQ(log, (std::vector<std::string>{"unloading first", "p.disable", "p.destroy", "n.create", "n.enable"}));
}

// Destruction also works in a scene that is still being built and not yet live. The removal falls
// between the two stages, so the second stage already works without the object.
TEST_F(LifecycleTest, ObjectDestroyedWhileASceneIsBuiltInTheBackgroundIsGoneWhenItGoesLive) {
  Ref<SceneObject> doomed;
  std::size_t probesSeen = 0;
  rt.RegisterScene("Game", std::vector<SceneStage>{
                               [&](Scene& s) {
                                 doomed = Ref<SceneObject>(s.CreateObject("doomed"));
                                 Destroy(*doomed);  // goes at the end of the next frame, between two stages
                               },
                               [&](Scene& s) {
                                 s.CreateObject("stays").AddComponent<Probe>("k");
                                 std::vector<Probe*> all;
                                 // The second stage finds the probe it has just added, although
                                 // the probe's create step has not run and will not until the
                                 // scene goes live.
                                 s.FindObjectsOfType<Probe>(all, true);
                                 probesSeen = all.size();
                               },
                           });
  rt.NewScene("menu");
  auto load = rt.LoadSceneInBackground("Game");
  // The frame limit keeps a load that never ends from hanging the test; the assertion below then
  // reports it.
  for (int i = 0; i < 10 && !load->isDone; ++i) rt.Frame(0.02f);
  ASSERT_TRUE(load->isDone);
  EXPECT_FALSE(doomed);
  EXPECT_EQ(probesSeen, 1u);
  EXPECT_EQ(rt.activeScene().objects().size(), 1u);
  EXPECT_EQ(log, (std::vector<std::string>{"k.create", "k.enable"}));
}

}  // namespace
