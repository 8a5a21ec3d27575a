/*
 * Maps a character to a sprite entry and shows it on the image found at creation.
 */
#include "vehicle/gauges/SevenSegment.h"

#include "engine/core/SceneObject.h"

namespace Pandrel::Vexa::UI {

void SevenSegment::OnCreate() { _image = GetComponent<engine::Image>(); }

int SevenSegment::SpriteIndex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c == 'R' || c == 'r') return kReverseSprite;
  if (c == 'N' || c == 'n') return kNeutralSprite;
  if (c == ' ') return kBlankSprite;
  return -1;
}

void SevenSegment::SetCharacter(char c) {
  _character = c;
  const int i = SpriteIndex(c);
  engine::Image* image = _image.get();
  // A short sprite list still serves the entries it has: with ten sprites, digits draw and 'R'
  // leaves the picture alone.
  if (i < 0 || !image || i >= static_cast<int>(_sprites.size())) return;
  image->SetSprite(_sprites[static_cast<std::size_t>(i)]);
}

}  // namespace Pandrel::Vexa::UI
