/*
 * Checks the parts that let objects refer to each other without owning each other: handles that
 * turn to none, component lookups, events with keyed listeners, and single-instance slots. Most
 * tests build a small scene in a Runtime of their own, call Destroy and step one frame, because
 * removal is carried out by the frame and not by the call. The last test stands apart and checks
 * which web addresses are passed on to the opener.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Core.h"

using namespace engine;

namespace {

// Empty types, used only to tell lookups apart; Derived shows that asking for Thing also finds its
// subclasses.
class Thing : public Component {};
class Other : public Component {};
class Derived : public Thing {};

TEST(Handles, ReadAsNoneOnceTheTargetIsDestroyed) {
  Runtime rt;
  Scene& s = rt.NewScene();
  auto& o = s.CreateObject("o");
  Ref<Thing> t(o.AddComponent<Thing>());
  Ref<SceneObject> r(o);
  Ref<Transform> tr(o.transform());
  Ref<Thing> copy = t;
  // A handle to a derived type converts to one of its base and follows the same target, so it
  // turns to none with the others.
  Ref<Component> base = t;
  EXPECT_TRUE(t && copy && base && r && tr);
  Destroy(o);
  rt.Frame(0.02f);
  EXPECT_FALSE(t);
  EXPECT_FALSE(copy);
  EXPECT_FALSE(base);
  EXPECT_FALSE(r);
  EXPECT_FALSE(tr);
  EXPECT_EQ(t.get(), nullptr);
  EXPECT_TRUE(t == nullptr);
  Ref<Thing> empty;
  EXPECT_TRUE(empty == t);  // two nones are equal
}

TEST(Handles, LookupsFindBasesOnTheObjectParentsAndChildren) {
  Runtime rt;
  Scene& s = rt.NewScene();
  auto& root = s.CreateObject("root");
  root.AddComponent<Other>();
  auto& mid = s.CreateObject("mid", &root.transform());
  auto& leaf = s.CreateObject("leaf", &mid.transform());
  auto& d = leaf.AddComponent<Derived>();
  EXPECT_EQ(leaf.GetComponent<Thing>(), &d);
  EXPECT_EQ(root.GetComponentInChildren<Thing>(), &d);
  EXPECT_NE(leaf.GetComponentInParent<Other>(), nullptr);
  leaf.SetActive(false);
  // The only Thing sits on the leaf that was just switched off, so it is found only when inactive
  // objects are asked for.
  EXPECT_EQ(root.GetComponentInChildren<Thing>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Thing>(true), &d);
  std::vector<Component*> all;
  root.GetComponentsInChildren<Component>(all, true);
  EXPECT_EQ(all.size(), 5u);  // three transforms, Other, Derived
}

// Both listeners share one key. The first Remove takes the later one, which multiplies by ten, so
// Invoke(3) records just 3.
TEST(Events, DuplicatesAllowedRemovalTakesTheLatestMatch) {
  Event<int> e;
  std::vector<int> calls;
  EventKey k{&calls, 1};
  e.Add(k, [&](int v) { calls.push_back(v); });
  e.Add(k, [&](int v) { calls.push_back(v * 10); });
  e.Invoke(2);
  EXPECT_EQ(calls, (std::vector<int>{2, 20}));
  EXPECT_TRUE(e.Remove(k));
  calls.clear();
  e.Invoke(3);
  EXPECT_EQ(calls, (std::vector<int>{3}));
  EXPECT_TRUE(e.Remove(k));
  EXPECT_FALSE(e.Remove(k));
  EXPECT_TRUE(e.Empty());
}

TEST(Events, ListenersChangedDuringACall) {
  Event<> e;
  std::vector<std::string> calls;
  EventKey second{nullptr, 2};
  e.Add([&] {
    calls.push_back("first");
    e.Remove(second);                                   // removed: not called this time
    e.Add([&] { calls.push_back("added"); });           // added: waits for the next call
  });
  e.Add(second, [&] { calls.push_back("second"); });
  e.Add([&] { calls.push_back("third"); });
  e.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
  calls.clear();
  e.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "added"}));
}

// The second listener invokes the event again while depth is below 2: one outer and two nested
// runs, so the first listener is called three times.
TEST(Events, ListenerWhoseOwnerDiesIsSkippedAndRecursionIsSafe) {
  Runtime rt;
  Scene& s = rt.NewScene();
  auto& o = s.CreateObject("o");
  auto& t = o.AddComponent<Thing>();
  Event<> e;
  int called = 0, depth = 0;
  e.Add(t, [&] { ++called; });
  e.Add([&] {
    if (depth++ < 2) e.Invoke();
  });
  e.Invoke();
  EXPECT_EQ(called, 3);
  Destroy(o);
  rt.Frame(0.02f);
  called = 0;
  // Reset so that the nested runs happen again, now with a listener whose owner is gone.
  depth = 0;
  e.Invoke();
  EXPECT_EQ(called, 0);
}

class Manager : public Component {
 public:
  bool registered = false;

 protected:
  // False for a second copy, whose whole object is then destroyed, not just the component.
  void OnCreate() override { registered = InstanceSlot<Manager>::RegisterOrDestroySelf(*this); }
};

class Hub : public Component {
 protected:
  // Unlike Manager, a later Hub stays in the scene; the slot just keeps the first.
  void OnCreate() override { InstanceSlot<Hub>::Register(*this); }
};

TEST(Instances, HolderSecondCopyAndFirstWins) {
  Runtime rt;
  Scene& s = rt.NewScene();
  Manager& made = InstanceSlot<Manager>::GetOrCreate("Manager");
  EXPECT_EQ(made.sceneObject().name(), "Manager");
  EXPECT_EQ(&InstanceSlot<Manager>::GetOrCreate("Manager"), &made);

  Ref<SceneObject> second(s.CreateObject("second"));
  auto& m2 = second->AddComponent<Manager>();
  EXPECT_FALSE(m2.registered);
  rt.Frame(0.02f);
  EXPECT_FALSE(second);  // a second copy removes its own object

  auto& h1 = s.CreateObject("h1").AddComponent<Hub>();
  Ref<SceneObject> h2(s.CreateObject("h2"));
  h2->AddComponent<Hub>();
  rt.Frame(0.02f);
  EXPECT_EQ(InstanceSlot<Hub>::Get(), &h1);
  EXPECT_TRUE(h2);  // left in place

  // After the scene goes, the accessors read none and a new scene registers afresh.
  rt.NewScene();
  EXPECT_EQ(InstanceSlot<Hub>::Get(), nullptr);
  EXPECT_EQ(InstanceSlot<Manager>::Get(), nullptr);
}

// The address reaches the opener whole, with its query marks intact. Other schemes, a space or
// semicolon, a leading dash and an empty text are refused before the opener is called.
TEST(AppServices, WebAddressGoesAsOneArgumentAndOnlyHttp) {
  std::vector<std::string> opened;
  App::SetWebOpener([&](const std::string& u) {
    opened.push_back(u);
    return true;
  });
  SetLogSink([](LogLevel, std::string_view) {});
  EXPECT_TRUE(App::OpenWebPage("https://example.org/privacy?a=1&b=2"));
  EXPECT_FALSE(App::OpenWebPage("file:///etc/passwd"));
  EXPECT_FALSE(App::OpenWebPage("https://x.org/; rm -rf ~"));
  EXPECT_FALSE(App::OpenWebPage("--help"));
  EXPECT_FALSE(App::OpenWebPage(""));
  SetLogSink(nullptr);
  // The opener holds a reference to the local list, so it has to be removed before the test
  // returns.
  App::SetWebOpener(nullptr);
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/privacy?a=1&b=2"}));
}

}  // namespace
