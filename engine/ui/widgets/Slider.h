#pragma once
// A slider from minValue to maxValue, left to right. set_value clamps to the
// range (and rounds with wholeNumbers: halves to even); the fill
// rectangle's anchorMax.x follows the normalised value; onValueChanged fires
// on a change. A press on the slider sets the value under the pointer.

#include "engine/core/Ref.h"
#include "engine/ui/events/PointerEvents.h"
#include "engine/ui/events/UiEvent.h"
#include "engine/ui/widgets/Selectable.h"

namespace eng {

class RectTransform;

class Slider : public Selectable, public IPointerDownHandler {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  UiEvent<float> onValueChanged;

  float value() const;
  void set_value(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void set_normalizedValue(float n);

  void OnPointerDown(const PointerEventData& e) override;
  void OnEnable() override;

  static bool LoadValue(Object* target, const eng::JsonValue& value, LoadContext& ctx);
  static void CopyValue(Object* target, const Object* source, const CopyContext& ctx);

 private:
  float Clamped(float v) const;
  void UpdateVisuals();
  float value_ = 0;
};

}  // namespace eng
