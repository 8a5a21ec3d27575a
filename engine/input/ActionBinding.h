#pragma once
// A binding of an action to a control, as the description gives it and as
// parsed for evaluation.
//
// A plain binding reads one control path on every device of its layout. A
// composite ("2DVector") reads the part bindings that follow it in the
// description and combines them:
//   mode 0 (the default) digital, normalised: each part is pressed or not,
//           up/right count +1 and down/left -1, a non-zero sum is scaled to
//           length 1 (W+D is about (0.707, 0.707));
//   mode 1  digital: the same sum, not scaled (W+D is (1, 1));
//   mode 2  analog: the parts' own values, up minus down and right minus left.
// Opposite parts cancel on their axis in every mode.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/ControlPath.h"

namespace engine {

struct Processor {
  enum class Kind : std::uint8_t { ScaleVector2, Scale, InvertVector2, Invert };
  Kind kind = Kind::Scale;
  glm::vec2 param{1.0f};  // ScaleVector2 (x, y); Scale (factor, -); Invert* (1 where inverted)

  glm::vec2 Apply(glm::vec2 v) const;
};

enum class CompositeMode : std::uint8_t { DigitalNormalized = 0, Digital = 1, Analog = 2 };
enum class CompositePart : std::uint8_t { None, Up, Down, Left, Right };

struct ActionBinding {
  // As written in the description.
  std::string name;
  std::string id;
  std::string path;
  std::string interactions;
  std::string processors;
  std::string groups;
  std::string action;
  bool isComposite = false;
  bool isPartOfComposite = false;

  // Parsed.
  int actionIndex = -1;        // into the set's actions
  ControlPath control;         // plain bindings and parts
  CompositeMode mode = CompositeMode::DigitalNormalized;
  CompositePart part = CompositePart::None;
  std::uint16_t partCount = 0;  // a composite's parts follow it directly
  std::vector<Processor> processorChain;
  bool masked = false;  // left out by the set's binding mask
};

// Picks bindings: by path (ignoring case) and by groups (each ';'-separated
// group of the mask among the binding's). An empty field matches anything.
struct BindingMask {
  std::string path;
  std::string groups;

  bool Matches(const ActionBinding& b) const;
};

}  // namespace engine
