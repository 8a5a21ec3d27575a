#pragma once
// The opening records of one car, on the same object as its CarManager.
//
// Scene-set: dynamicParts, one record per opening part (part id, shut and
// open angles, axis). The manager reads them once, when it is created; with
// two records for one part id the first counts.

#include <vector>

#include "engine/core/Component.h"
#include "game/car/DynamicPart.h"

namespace Torvend {

class CarSettings : public engine::Component {
 public:
  std::vector<DynamicPart> dynamicParts;

  const std::vector<DynamicPart>& DynamicParts() const { return dynamicParts; }
};

}  // namespace Torvend
