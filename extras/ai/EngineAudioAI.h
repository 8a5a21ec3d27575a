#pragma once
// The engine sound of a computer-driven car: it finds its car at start and
// has no sound of its own yet.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class AnyCarAI;

class EngineAudioAI : public engine::Component {
 public:
  engine::Ref<AnyCarAI> carAI;

 protected:
  void OnStart() override;
};
