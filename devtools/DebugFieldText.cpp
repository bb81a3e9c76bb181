/*
 * Compares the label with the field every frame and writes it only when the wanted text differs.
 */
#include "devtools/DebugFieldText.h"

#include "engine/scene/Reflection.h"

ENG_COMPONENT(DebugFieldText, eng::Behaviour)
ENG_FIELDS(DebugFieldText, field, shown, hint)

void DebugFieldText::Update() {
  const eng::InputField* f = field.get();
  eng::Text* t = shown.get();
  if (!f || !t) return;
  const std::string& want = f->text.empty() ? hint : f->text;
  if (t->text != want) t->text = want;
}
