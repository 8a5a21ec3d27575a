#pragma once
// A scene built over several frames of a background load: each stage is one
// step of the build, and the steps share one build state (what the earlier
// steps made and the later ones wire together). The state is made new at the
// first stage of every load and let go after the last, so a second load of
// the same scene never sees the first one's objects.

#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/core/SceneLoader.h"

namespace scenes {

template <class Build>
std::vector<engine::SceneStage> StagesSharing(std::initializer_list<void (*)(Build&, engine::Scene&)> steps) {
  auto build = std::make_shared<std::unique_ptr<Build>>();
  std::vector<engine::SceneStage> stages;
  stages.reserve(steps.size());
  std::size_t i = 0;
  for (auto* step : steps) {
    const bool first = i == 0;
    const bool last = ++i == steps.size();
    stages.emplace_back([build, step, first, last](engine::Scene& s) {
      if (first) *build = std::make_unique<Build>();
      step(**build, s);
      if (last) build->reset();
    });
  }
  return stages;
}

}  // namespace scenes
