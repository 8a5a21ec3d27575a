// Services take part in every walk of a frame in their documented order,
// whatever order the game happened to touch them in first.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"

namespace {

using engine::Runtime;
using engine::ServiceOrder;

// Recorder writes through this without a null check, so it must point at a log from before a
// service is added until its Runtime is gone: the destructor logs too.
std::vector<std::string>* gLog = nullptr;

// Gives each slot a service type of its own, whose hooks log their tag and the slot's number, such
// as "physics1" for Physics.
template <ServiceOrder O>
struct Recorder final : engine::Service {
  static constexpr ServiceOrder kServiceOrder = O;
  static std::string Tag(const char* what) { return std::string(what) + std::to_string(static_cast<int>(O)); }
  ~Recorder() override { gLog->push_back(Tag("gone")); }
  void BeginFrame() override { gLog->push_back(Tag("begin")); }
  void PhysicsStep(float) override { gLog->push_back(Tag("physics")); }
  void AfterFrameSteps() override { gLog->push_back(Tag("after")); }
  void Draw() override { gLog->push_back(Tag("draw")); }
};

using AddFn = void (*)(Runtime&);
// A plain function for each slot, so that a slot can be picked by an index at run time.
template <ServiceOrder O>
void Add(Runtime& rt) { rt.AddService<Recorder<O>>(); }

// Every slot but the last, in the order the enum lists them.
const AddFn kAdders[] = {
    Add<ServiceOrder::Input>,    Add<ServiceOrder::Physics>,        Add<ServiceOrder::Ads>,
    Add<ServiceOrder::Tweens>,   Add<ServiceOrder::SavedState>,     Add<ServiceOrder::RenderSettings>,
    Add<ServiceOrder::Renderer>, Add<ServiceOrder::Canvas>,         Add<ServiceOrder::Audio>,
};
// Expected numbers its tags and firstUse its indices by this count, so a new slot needs its adder
// in the table.
static_assert(std::size(kAdders) == engine::kServiceCount);

std::vector<std::string> Expected(const char* what, bool reverse = false) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < engine::kServiceCount; ++i) out.push_back(std::string(what) + std::to_string(i));
  if (reverse) std::reverse(out.begin(), out.end());
  return out;
}

// Searching backward from position 0 matches a prefix only at the start of an entry; the entries
// kept stay in log order.
std::vector<std::string> Only(const std::vector<std::string>& log, const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& e : log)
    if (e.rfind(prefix, 0) == 0) out.push_back(e);
  return out;
}

class ServiceOrderTest : public ::testing::TestWithParam<int> {};

TEST_P(ServiceOrderTest, EveryWalkFollowsTheDocumentedOrderWhateverWasUsedFirst) {
  std::vector<std::string> log;
  gLog = &log;
  std::vector<int> firstUse(engine::kServiceCount);
  std::iota(firstUse.begin(), firstUse.end(), 0);
  // A few orders of first use: as listed, reversed, and shuffled by the seed.
  if (GetParam() == 1) std::reverse(firstUse.begin(), firstUse.end());
  if (GetParam() > 1) std::shuffle(firstUse.begin(), firstUse.end(), std::mt19937(static_cast<unsigned>(GetParam())));
  {
    // The Runtime ends with this block, while log and gLog are still there for the destructors.
    Runtime rt;
    for (int i : firstUse) kAdders[i](rt);
    // One fixed step fits the frame exactly, so each service logs physics once, as Expected lists
    // it.
    rt.clock().fixedDelta = 0.02f;
    rt.Frame(0.02f);
    EXPECT_EQ(Only(log, "begin"), Expected("begin"));
    EXPECT_EQ(Only(log, "physics"), Expected("physics"));
    EXPECT_EQ(Only(log, "after"), Expected("after"));
    EXPECT_EQ(Only(log, "draw"), Expected("draw"));
    // Within one frame the walks themselves come in the loop's order.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "begin0");
    EXPECT_EQ(log.back(), "draw" + std::to_string(engine::kServiceCount - 1));
    // Leaves the log to the destructors alone.
    log.clear();
  }
  EXPECT_EQ(log, Expected("gone", /*reverse=*/true));
  gLog = nullptr;
}

INSTANTIATE_TEST_SUITE_P(FirstUseOrders, ServiceOrderTest, ::testing::Values(0, 1, 2, 3, 4));

TEST(ServiceOrder, AServiceAddedTwiceIsTheFirstOne) {
  std::vector<std::string> log;
  gLog = &log;
  {
    Runtime rt;
    auto& a = rt.AddService<Recorder<ServiceOrder::Physics>>();
    auto& b = rt.AddService<Recorder<ServiceOrder::Physics>>();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(rt.service<Recorder<ServiceOrder::Physics>>(), &a);
    EXPECT_EQ(rt.service<Recorder<ServiceOrder::Input>>(), nullptr);
  }
  // A second recorder, even one made and thrown away, would have logged its own end.
  EXPECT_EQ(log, std::vector<std::string>{"gone1"});
  gLog = nullptr;
}

}  // namespace
