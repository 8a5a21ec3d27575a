/*
 * Swaps a slot's renderers between their own materials and the green preview, and pulses the
 * preview's opacity. Init must run before SetGreen: it records the materials that SetDef puts
 * back, and run during a preview it would record the green one.
 */
#include "game/car/CarPart.h"

#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/hooks/ControllerHook.h"

namespace Torvend {

namespace {

constexpr const char* kOpacity = "_Opacity";

std::shared_ptr<engine::Material> PreviewMaterial() {
  const ControllerHook* game = ControllerHook::Instance();
  return game ? game->PreviewGreen() : nullptr;
}

}  // namespace

void CarPart::Init(Torvend::TypeCar car) {
  typeCar = car;
  greenMat = PreviewMaterial();
  // Kept the same length as rend, so index i means the same renderer in both; an empty renderer
  // leaves a null entry.
  oldMaterial.assign(rend.size(), nullptr);
  for (std::size_t i = 0; i < rend.size(); ++i)
    if (engine::MeshRenderer* r = rend[i].get()) oldMaterial[i] = r->sharedMaterial();
}

void CarPart::SetGreen() {
  isStart = true;
  isGreen = true;
  timer = kPulseLow;
  startValue = kPulseLow;
  endValue = kPulseHigh;
  isInit = true;
  // Covers a slot whose Init found no controller or did not run.
  if (!greenMat) greenMat = PreviewMaterial();
  for (const engine::Ref<engine::MeshRenderer>& r : rend)
    if (r) r->SetSharedMaterial(greenMat);
}

void CarPart::SetDef() {
  isStart = false;
  isGreen = false;
  isInit = false;
  for (std::size_t i = 0; i < rend.size() && i < oldMaterial.size(); ++i)
    if (engine::MeshRenderer* r = rend[i].get()) r->SetSharedMaterial(oldMaterial[i]);
}

void CarPart::OnFrame() {
  if (!isInit) return;
  // Only the first renderer pulses; a slot without one has nothing to pulse.
  engine::MeshRenderer* first = rend.empty() ? nullptr : rend.front().get();
  if (!first) return;
  const float dt = engine::Time::delta();
  // The delay stays above the hold while the timer moves and is zeroed at each turning point,
  // which starts the next hold.
  if (!(timerDelay > kPulseHold)) {
    timerDelay += dt;
    return;
  }
  if (isStart) {
    // The rise from 0.5 to 2 takes about 0.88 s. The timer may pass the end by up to one frame's
    // step.
    if (!(timer > endValue)) {
      timer += kPulseRate * dt;
    } else {
      isStart = false;
      timerDelay = 0.0f;
    }
  } else {
    if (!(timer < startValue)) {
      timer -= kPulseRate * dt;
    } else {
      isStart = true;
      timerDelay = 0.0f;
    }
  }
  engine::Material& m = first->material();
  const float opacity = OpacityOf(timer);
  m.SetFloat(kOpacity, opacity);
  // The drawing shows "_Opacity" as the colour's alpha, so the pulse is seen.
  glm::vec4 c = m.color();
  c.a = opacity;
  m.SetColor(c);
}

}  // namespace Torvend
