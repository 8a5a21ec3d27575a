#include "game/text/LocalTranslate.h"

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/text/Localization.h"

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

void LocalTranslate::Translate() {
  if (engine::Text* label = text.get()) label->SetText(Localization::Instance().Translate(str));
}

void LocalTranslate::TranslateMultiply() {
  const Localization& table = Localization::Instance();
  for (std::size_t i = 0; i < texts.size() && i < strM.size(); ++i)
    if (engine::Text* label = texts[i].get()) label->SetText(table.Translate(strM[i]));
}

}  // namespace Torvend
