#pragma once
// The interface's pictures, drawn in code: a filled disc, a ring, a rounded
// panel and a bar, all white so that an image's colour tints them.

#include "engine/ui/Sprite.h"

namespace scenes::content {

struct Sprites {
  engine::Sprite disc;
  engine::Sprite ring;
  engine::Sprite panel;
  engine::Sprite bar;

  static Sprites Make();
};

}  // namespace scenes::content
