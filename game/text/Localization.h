#pragma once
// The two-language table: every visible text is looked up by its English
// wording at the moment it is shown, in English (language 0) or Russian (1).
//
// One table serves the whole run. The first one created registers, is kept
// across scene loads and fills its map from its word list (`dict`, set in
// the scene before the object goes live); a later copy (the menu's table,
// when the menu is loaded again) destroys its own object at once, so the
// first table and its language stay in force. Instance() makes an unnamed
// holder with no word list when none is registered: every key then reads as
// itself.
//
// Translate: a blank key (empty or only white space) gives the empty text, a
// key the map does not hold comes back unchanged, any other the entry's text
// in the current language. The result views the table's own text (or the
// key), so a label rebuilt every frame allocates nothing here.
//
// A word list holding an English text twice keeps the first entry and says
// so once, naming the text. The language number is held to 0 or 1.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Component.h"
#include "game/hooks/TextHook.h"
#include "game/text/WordsConfig.h"

namespace Torvend {

class Localization : public engine::Component, public TextHook {
 public:
  static constexpr int kEnglish = 0;
  static constexpr int kRussian = 1;

  Localization() = default;

  // The word list, set in the scene; none for a holder made by Instance().
  std::shared_ptr<const WordsConfig> dict;

  // The registered table; an unnamed holder with an empty map when none is.
  static Localization& Instance();
  // The registered table, or none; never makes one.
  static Localization* Registered();

  std::string_view Translate(std::string_view key) const override;

  // 0 English, 1 Russian; anything else is held to the nearer of the two.
  int langID() const { return langID_; }
  void SetLangID(int id);

  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Dictionary = std::unordered_map<std::string, std::array<std::string, 2>, KeyHash, std::equal_to<>>;
  // English key to [English, Russian].
  const Dictionary& dictionary() const { return dictionary_; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  // Fills the map from dict, in list order; the first of two equal English
  // texts wins.
  void AddWords();

  Dictionary dictionary_;
  int langID_ = kEnglish;
  bool registered_ = false;
};

}  // namespace Torvend
