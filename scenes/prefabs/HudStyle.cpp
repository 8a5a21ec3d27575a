#include "scenes/prefabs/HudStyle.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Maths.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"  // before Button.h
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/text/LocalTranslate.h"
#include "scenes/prefabs/CanvasElements.h"
#include "scenes/prefabs/Canvases.h"

namespace scenes::prefabs {

namespace {

// --- the look ---------------------------------------------------------------------------------
// A dark plate, see-through enough to keep the world in view.
constexpr glm::vec4 kPlateColour{0.03f, 0.04f, 0.06f, 0.42f};
constexpr glm::vec4 kIconColour{1.0f, 1.0f, 1.0f, 0.95f};
// Icons beside the bars, canvas units; the bars are 18 units high.
constexpr float kIconSize = 22.0f;
constexpr float kIconGap = 8.0f;
// The plate reaches this far round what it backs.
constexpr float kPlateMargin = 10.0f;

using Coverage = std::function<float(float, float)>;

// A white picture of w x h pixels whose alpha is coverage(x, y) at pixel
// centres in 0..1 (y down), sampled four times a pixel for smooth edges.
engine::Sprite Paint(int w, int h, const Coverage& coverage) {
  auto t = std::make_shared<engine::Texture>(w, h, glm::u8vec4(255, 255, 255, 0));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float a = 0.0f;
      for (int sy = 0; sy < 2; ++sy)
        for (int sx = 0; sx < 2; ++sx)
          a += coverage((static_cast<float>(x) + 0.25f + 0.5f * static_cast<float>(sx)) / static_cast<float>(w),
                        (static_cast<float>(y) + 0.25f + 0.5f * static_cast<float>(sy)) / static_cast<float>(h));
      t->SetPixel(x, y, glm::u8vec4(255, 255, 255, static_cast<std::uint8_t>(engine::Clamp01(a * 0.25f) * 255.0f)));
    }
  t->SetWrap(engine::TextureWrap::Clamp);
  return engine::Sprite::Of(t);
}

// A rounded rectangle drawn at the proportions of the element it fills, so
// its corners stay round: `size` in canvas units, `radius` a share of the
// shorter side.
engine::Sprite RoundedPlate(glm::vec2 size, float radius) {
  const float scale = 64.0f / std::min(size.x, size.y);
  const int w = std::max(8, static_cast<int>(size.x * scale)), h = std::max(8, static_cast<int>(size.y * scale));
  const float aspect = static_cast<float>(w) / static_cast<float>(h);
  return Paint(w, h, [aspect, radius](float u, float v) {
    // In units of the height: x runs 0..aspect.
    const float x = u * aspect, y = v, r = radius;
    const float dx = std::max({r - x, x - (aspect - r), 0.0f}), dy = std::max({r - y, y - (1.0f - r), 0.0f});
    return dx * dx + dy * dy <= r * r ? 1.0f : 0.0f;
  });
}

// Health: a cross.
engine::Sprite CrossIcon() {
  return Paint(48, 48, [](float x, float y) {
    const float ax = std::abs(x - 0.5f), ay = std::abs(y - 0.5f);
    return (ax < 0.14f && ay < 0.42f) || (ay < 0.14f && ax < 0.42f) ? 1.0f : 0.0f;
  });
}

// Food: an apple with its stalk and a leaf.
engine::Sprite AppleIcon() {
  return Paint(48, 48, [](float x, float y) {
    const bool left = std::hypot(x - 0.37f, y - 0.6f) < 0.3f, right = std::hypot(x - 0.63f, y - 0.6f) < 0.3f;
    const bool notch = std::hypot(x - 0.5f, y - 0.27f) < 0.08f;
    const bool stalk = std::abs(x - 0.52f) < 0.035f && y > 0.1f && y < 0.32f;
    const bool leaf = std::hypot((x - 0.66f) / 1.6f, y - 0.17f) < 0.07f;
    return ((left || right) && !notch) || stalk || leaf ? 1.0f : 0.0f;
  });
}

// Thirst: a drop, round below and pointed above.
engine::Sprite DropIcon() {
  return Paint(48, 48, [](float x, float y) {
    const float cx = 0.5f, cy = 0.64f, r = 0.28f;
    if (std::hypot(x - cx, y - cy) < r) return 1.0f;
    // The cone from the tip down to where it meets the circle.
    if (y < 0.08f || y > cy) return 0.0f;
    const float half = r * (y - 0.08f) / (cy - 0.08f);
    return std::abs(x - cx) < half ? 1.0f : 0.0f;
  });
}

// The back of a bar: the fill image's parent, placed by its own anchor.
engine::RectTransform& BarBack(const engine::Image& fill) {
  return *fill.transform().parent()->sceneObject().GetComponent<engine::RectTransform>();
}

// Icons left of the bars, and a plate behind the bars and the day.
void VitalsBlock(const CanvasRefs& c) {
  engine::SceneObject& game = c.gameCanvas->sceneObject();
  const struct {
    const engine::Image* bar;
    engine::Sprite icon;
    const char* name;
  } bars[] = {{c.hpSlider, CrossIcon(), "HpIcon"}, {c.foodSlider, AppleIcon(), "FoodIcon"},
              {c.thirstSlider, DropIcon(), "ThirstIcon"}};
  glm::vec2 lo{1e9f}, hi{-1e9f};
  auto grow = [&](const engine::RectTransform& r) {
    const glm::vec2 half = 0.5f * r.sizeDelta();
    lo = glm::min(lo, r.anchoredPosition() - half);
    hi = glm::max(hi, r.anchoredPosition() + half);
  };
  for (const auto& b : bars) {
    const engine::RectTransform& back = BarBack(*b.bar);
    const glm::vec2 at = back.anchoredPosition() -
                         glm::vec2(0.5f * back.sizeDelta().x + kIconGap + 0.5f * kIconSize, 0.0f);
    engine::SceneObject& icon = Element(game, b.name, back.anchorMin(), at, glm::vec2(kIconSize));
    // The icon takes its bar's colour, a little lighter, so each pair reads as one.
    const glm::vec4 tint = glm::mix(b.bar->color(), kIconColour, 0.35f);
    Picture(icon, b.icon, glm::vec4(glm::vec3(tint), 1.0f), Pointer::PassesThrough);
    grow(back);
    grow(*icon.GetComponent<engine::RectTransform>());
  }
  const engine::RectTransform& day = *c.txtDay->transform().parent()->sceneObject().GetComponent<engine::RectTransform>();
  grow(day);
  const glm::vec2 size = hi - lo + glm::vec2(2.0f * kPlateMargin);
  engine::SceneObject& plate = Element(game, "VitalsPlate", {0.0f, 1.0f}, 0.5f * (lo + hi), size);
  Picture(plate, RoundedPlate(size, 0.18f), kPlateColour, Pointer::PassesThrough);
  // Behind the bars: before the first bar's back among the canvas's children.
  plate.transform().SetSiblingIndex(BarBack(*c.hpSlider).transform().GetSiblingIndex());
}

// Buttons and panels drawn with plates of their own proportions.
void Plates(const CanvasRefs& c) {
  for (engine::Button* b : {c.btnClose, c.btnSave, c.btnQuit, c.btnRestart, c.btnContinue, c.btnDeathQuit, c.btnReward,
                            c.btnCloseRew}) {
    if (!b) continue;
    auto* img = b->GetComponent<engine::Image>();
    auto* rect = b->GetComponent<engine::RectTransform>();
    if (img && rect) img->SetSprite(RoundedPlate(rect->sizeDelta(), 0.3f));
  }
  if (c.panelDetails)
    if (auto* img = c.panelDetails->GetComponent<engine::Image>())
      img->SetSprite(RoundedPlate(c.panelDetails->GetComponent<engine::RectTransform>()->sizeDelta(), 0.12f));
}

// A caption over the sensitivity slider.
void SliderCaption(const CanvasRefs& c) {
  if (!c.sliderSens) return;
  const engine::RectTransform& r = *c.sliderSens->GetComponent<engine::RectTransform>();
  engine::SceneObject& parent = c.sliderSens->transform().parent()->sceneObject();
  engine::SceneObject& caption = Element(parent, "SensitivityCaption", r.anchorMin(),
                                         r.anchoredPosition() + glm::vec2(0.0f, 0.5f * r.sizeDelta().y + 16.0f),
                                         {r.sizeDelta().x, 26.0f});
  auto& t = caption.AddComponent<engine::Text>("Sensitivity", 22.0f);
  t.SetColor({1.0f, 1.0f, 1.0f, 0.85f});
  t.SetAlignment(engine::TextAlign::Center);
  t.SetRaycastTarget(false);
  // Written in English, shown in the player's language, as the canvases' labels are.
  caption.AddComponent<Torvend::LocalTranslate>();
}

}  // namespace

void StyleHud(engine::Scene&, const CanvasRefs& canvases) {
  VitalsBlock(canvases);
  Plates(canvases);
  SliderCaption(canvases);
}

}  // namespace scenes::prefabs
