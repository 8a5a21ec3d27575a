// With something to draw on, a shown advertisement covers the screen, takes
// the pointer away from the game beneath and goes when it is done.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/AdsService.h"
#include "engine/core/Core.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

struct Watcher : Component, AdsShowListener {
  std::vector<std::string> heard;
  void OnShowFailure(std::string_view, AdsShowError, std::string_view) override { heard.push_back("failed"); }
  void OnShowStart(std::string_view) override { heard.push_back("start"); }
  void OnShowClick(std::string_view) override { heard.push_back("click"); }
  void OnShowComplete(std::string_view, AdsCompletion) override { heard.push_back("complete"); }
};

TEST(AdsScreen, CoversTheGameCountsDownAndGoes) {
  Runtime rt;
  Scene& scene = rt.NewScene();
  Renderer::Get().SetScreenSize({1280, 720});  // drawing with no window: layout and pointers still work
  CanvasSystem::Get();
  AdsService& ads = AdsService::Get();
  ads.timing = {0.1f, 0.1f, 2.0f};

  // A game button under the advertisement.
  SceneObject& hud = scene.CreateObject("Hud");
  hud.AddComponent<Canvas>(0);
  SceneObject& buttonObject = scene.CreateObject("Pause", &hud.transform());
  auto& rect = buttonObject.AddComponent<RectTransform>();
  rect.SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
  buttonObject.AddComponent<Image>(glm::vec4(1.0f));
  auto& button = buttonObject.AddComponent<Button>();
  int gameClicks = 0;
  button.onClick.Add([&] { ++gameClicks; });

  auto& w = scene.CreateObject("Watcher").AddComponent<Watcher>();
  ads.Initialize("1234567", true, nullptr);
  for (int i = 0; i < 10; ++i) rt.Frame(0.05f);
  ads.Load("Interstitial_Android", nullptr);
  for (int i = 0; i < 10; ++i) rt.Frame(0.05f);
  ads.Show("Interstitial_Android", &w);
  for (int i = 0; i < 4; ++i) rt.Frame(0.05f);
  ASSERT_TRUE(ads.IsShowing());

  SceneObject* screen = FindObject("Advertisement");
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(&screen->scene(), &rt.keptScene());
  const Text* label = screen->GetComponentInChildren<Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "Advertisement (test)\n2 s");

  // A tap lands on the advertisement, not on the game's button.
  const glm::vec2 centre{640, 360};
  CanvasSystem::Get().PointerDown(-1, centre);
  CanvasSystem::Get().PointerUp(-1, centre);
  for (int i = 0; i < 2; ++i) rt.Frame(0.05f);
  EXPECT_EQ(gameClicks, 0);
  EXPECT_EQ(w.heard, (std::vector<std::string>{"start", "click"}));

  for (int i = 0; i < 50; ++i) rt.Frame(0.05f);
  EXPECT_FALSE(ads.IsShowing());
  EXPECT_EQ(FindObject("Advertisement"), nullptr);
  EXPECT_EQ(w.heard.back(), "complete");

  // With the advertisement gone, the game's button takes the tap again.
  CanvasSystem::Get().PointerDown(-1, centre);
  CanvasSystem::Get().PointerUp(-1, centre);
  EXPECT_EQ(gameClicks, 1);
}

}  // namespace
}  // namespace engine
