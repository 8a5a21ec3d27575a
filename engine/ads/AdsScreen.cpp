/*
 * Builds the advertisement overlay and keeps its countdown label current. Make() assembles canvas,
 * panel and label and hands back the component, whose label pointer has to be set before Show()
 * writes through it; taps on the panel are passed on to AdsService.
 */
#include "engine/ads/AdsScreen.h"

#include <cmath>

#include "engine/ads/AdsService.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Above every canvas a scene makes.
constexpr int kSortOrder = 32000;

RectTransform& Stretch(SceneObject& o) {
  auto& r = o.AddComponent<RectTransform>();
  r.SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
  r.SetSizeDelta(glm::vec2(0.0f));
  return r;
}

}  // namespace

AdsScreen& AdsScreen::Make() {
  Scene& kept = CurrentRuntime().keptScene();
  SceneObject& root = kept.CreateObject("Advertisement");
  root.AddComponent<Canvas>(kSortOrder);
  SceneObject& panel = kept.CreateObject("Panel", &root.transform());
  Stretch(panel);
  panel.AddComponent<Image>(glm::vec4(0.04f, 0.05f, 0.08f, 0.97f));
  auto& screen = panel.AddComponent<AdsScreen>();
  SceneObject& label = kept.CreateObject("Label", &panel.transform());
  Stretch(label);
  screen.label_ = &label.AddComponent<Text>("", 40.0f);
  // The label covers the panel, so it must not catch pointers itself: the click handler sits on
  // the panel.
  screen.label_->SetRaycastTarget(false);
  screen.text_.reserve(96);
  return screen;
}

void AdsScreen::Show(const AdsOverlay& overlay) {
  // Rounded up and never below zero: 3 s in all with 0.4 s shown leaves 2.6 and reads 3.
  const int left = static_cast<int>(std::ceil(std::max(0.0f, overlay.totalSeconds - overlay.shownSeconds)));
  text_.assign("Advertisement");
  if (overlay.testMode) text_.append(" (test)");
  text_.append("\n");
  text_.append(std::to_string(left));  // small numbers: no allocation past the reserve
  text_.append(" s");
  label_->SetText(text_);
}

void AdsScreen::OnPointerClick(const PointerEvent&) { AdsService::Get().Click(); }

}  // namespace engine
