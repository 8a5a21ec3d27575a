#include "engine/render/RenderSettings.h"

#include "engine/core/Runtime.h"

namespace engine {
namespace {
// Held as a service so that each runtime (each test) starts from the defaults.
struct RenderSettingsHolder : Service {
  static constexpr ServiceOrder kServiceOrder = ServiceOrder::RenderSettings;
  RenderSettings settings;
};
}  // namespace

RenderSettings& RenderSettings::Get() {
  Runtime& rt = CurrentRuntime();
  auto* h = rt.service<RenderSettingsHolder>();
  if (!h) h = &rt.AddService<RenderSettingsHolder>();
  return h->settings;
}

}  // namespace engine
