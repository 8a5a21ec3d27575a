#include "game/text/LocalTranslate.h"

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/hooks/TextHook.h"

namespace Torvend {

void LocalTranslate::OnStart() { StartRoutine(SetUp()); }

engine::Routine LocalTranslate::SetUp() {
  co_await engine::NextFrame{};
  if (!texts.empty()) {
    strM.clear();
    strM.reserve(texts.size());
    for (const engine::Ref<engine::Text>& label : texts) strM.push_back(label ? label->text() : std::string());
    isMulti = true;
    TranslateMultiply();
    co_return;
  }
  text = GetComponent<engine::Text>();
  if (!text) co_return;
  str = text->text();
  Translate();
}

void LocalTranslate::TranslateImmdetiatly() {
  if (isMulti)
    TranslateMultiply();
  else
    Translate();
}

// Through the registered table, or (none yet: a scene started without the
// menu) the key itself, as an empty table would give it. Asking the
// accessor here would leave an empty table behind for the whole run.
void LocalTranslate::Translate() {
  if (engine::Text* label = text.get()) label->SetText(Torvend::Translate(str));
}

void LocalTranslate::TranslateMultiply() {
  for (std::size_t i = 0; i < texts.size() && i < strM.size(); ++i)
    if (engine::Text* label = texts[i].get()) label->SetText(Torvend::Translate(strM[i]));
}

}  // namespace Torvend
