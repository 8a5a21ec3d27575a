#pragma once
// What a player sees while the stand-in shows an advertisement: a canvas over
// everything, which takes every pointer (so the game beneath cannot be
// touched) and counts down the seconds left. A tap on it is a click.

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

class Text;
struct AdsOverlay;

class AdsScreen final : public Component, public PointerClickHandler {
 public:
  // Builds the canvas under a new object of the kept scene, so that a scene
  // load while the advertisement runs does not take it away.
  static AdsScreen& Make();

  void Show(const AdsOverlay& overlay);
  void OnPointerClick(const PointerEvent& e) override;

 private:
  Text* label_ = nullptr;
  std::string text_;
};

}  // namespace engine
