#pragma once
// One digit of a seven-segment display, drawn as one image whose sprite is
// picked by the character given: "0" to "9", "R" (reverse), "N" (neutral) or
// a space (blank). Any other character is kept but leaves the picture as it
// was, so a minus sign never blanks a digit.
//
// Scene-set: the 13 sprites in this order: the digits 0-9 (entries 0-9),
// "R" (10), "N" (11), blank (12). The image is the one on the digit's own
// object, found when the digit is created.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace Pandrel::Vexa::UI {

class SevenSegment : public engine::Component {
 public:
  static constexpr int kReverseSprite = 10;
  static constexpr int kNeutralSprite = 11;
  static constexpr int kBlankSprite = 12;
  static constexpr int kSpriteCount = 13;

  SevenSegment() = default;

  const std::vector<engine::Sprite>& Sprites() const { return _sprites; }
  void SetSprites(std::vector<engine::Sprite> sprites) { _sprites = std::move(sprites); }
  engine::Image* Image() const { return _image.get(); }

  char Character() const { return _character; }
  void SetCharacter(char c);

  // The sprite entry a character picks, or -1 for one outside the set.
  static int SpriteIndex(char c);

 protected:
  void OnCreate() override;

 private:
  std::vector<engine::Sprite> _sprites;
  engine::Ref<engine::Image> _image;
  char _character = ' ';
};

}  // namespace Pandrel::Vexa::UI
