// Sliders set by pointer and by code, without a window.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "tests/ui/CanvasScene.h"

namespace engine {
namespace {

class SliderTest : public ::testing::Test {
 protected:
  SliderTest() {
    Renderer::Get().SetScreenSize({800, 600});
    Canvas& c = test::MakeCanvas(scene, "hud");
    SceneObject& track = test::Panel(c, "sensitivity", {100, 100}, {200, 20});
    slider = &track.AddComponent<Slider>();
    fill = test::Panel(*slider, "fill", {0, 0}, {0, 0}).GetComponent<RectTransform>();
    handle = test::Panel(*slider, "handle", {0, 0}, {10, 30}).GetComponent<RectTransform>();
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    slider->onValueChanged.Add([this](float v) { heard.push_back(v); });
  }
  void Press(glm::vec2 at) {
    ui.PointerDown(0, at);
    ui.PointerUp(0, at);
  }
  Runtime rt;
  Scene& scene = rt.NewScene();
  CanvasSystem& ui = CanvasSystem::Get();
  Slider* slider = nullptr;
  RectTransform* fill = nullptr;
  RectTransform* handle = nullptr;
  std::vector<float> heard;
};

TEST_F(SliderTest, PressingAndDraggingSetTheValueAlongTheTrack) {
  ui.PointerDown(0, {250, 110});  // three quarters along
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  ui.PointerMove(0, {150, 300});  // dragged off the track: the value still follows along x
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  ui.PointerMove(0, {900, 300});
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  ui.PointerUp(0, {900, 300});
  EXPECT_EQ(heard, (std::vector<float>{0.75f, 0.25f, 1.0f}));
  // The fill reaches the value, the handle sits on it.
  EXPECT_EQ(fill->anchorMax().x, 1.0f);
  Press({150, 110});
  EXPECT_EQ(fill->anchorMin(), glm::vec2(0, 0));
  EXPECT_EQ(fill->anchorMax(), glm::vec2(0.25f, 1));
  EXPECT_EQ(handle->anchorMin().x, 0.25f);
  EXPECT_NEAR(handle->position().x, 150.0f, 1e-3f);
}

TEST_F(SliderTest, CodeSetsClampedValuesAndTellsOnlyOfChanges) {
  slider->SetValue(0.5f);
  slider->SetValue(0.5f);
  slider->SetValue(7.0f);
  slider->SetValueWithoutNotify(0.2f);
  EXPECT_EQ(heard, (std::vector<float>{0.5f, 1.0f}));
  EXPECT_FLOAT_EQ(slider->value(), 0.2f);
  EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.2f);
  // Another range, whole numbers, and the other direction.
  slider->SetRange(10, 20);
  EXPECT_FLOAT_EQ(slider->value(), 10.0f);
  slider->SetWholeNumbers(true);
  slider->SetDirection(SliderDirection::RightToLeft);
  Press({140, 110});  // a fifth from the left is four fifths from the right
  EXPECT_FLOAT_EQ(slider->value(), 18.0f);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.8f);
  EXPECT_FLOAT_EQ(fill->anchorMin().x, 0.2f);
  EXPECT_FLOAT_EQ(fill->anchorMax().x, 1.0f);
}

TEST_F(SliderTest, ASliderThatCannotBeUsedStaysPut) {
  slider->SetInteractable(false);
  Press({250, 110});
  slider->SetInteractable(true);
  slider->sceneObject().AddComponent<CanvasGroup>().SetInteractable(false);
  Press({250, 110});
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);
  EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace engine
