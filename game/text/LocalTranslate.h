#pragma once
// Translates the static labels of a screen: the text label on its own
// object, or a list of labels (set in the scene). Each label's scene text is
// its key.
//
// Set-up, one frame after start (so that whatever fills the labels at start
// has done so): with listed labels, each one's present text becomes its key
// (strM) and all are translated; otherwise the text label on the same object
// is found, its present text becomes the key (str) and it is translated; with
// neither, nothing happens. The keys are read once: later retranslations use
// them whatever language the labels show by then. Only the menu's language
// switch retranslates (TranslateImmdetiatly); a change of the language alone
// does not.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace Torvend {

class LocalTranslate : public engine::Component {
 public:
  engine::Ref<engine::Text> text;                // the single label, found at set-up
  std::vector<engine::Ref<engine::Text>> texts;  // the listed labels, set in the scene
  std::string str;                               // key of the single label
  std::vector<std::string> strM;                 // keys of the listed labels
  bool isMulti = false;

  // Retranslates at once: the listed labels when isMulti, else the single one.
  void TranslateImmdetiatly();
  // The single label shows the translation of str.
  void Translate();
  // Each listed label shows the translation of its key.
  void TranslateMultiply();

 protected:
  void OnStart() override;

 private:
  engine::Routine SetUp();
};

}  // namespace Torvend
