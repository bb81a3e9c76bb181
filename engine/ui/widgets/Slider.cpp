/*
 * Keeps one stored number and derives everything else from it: reads clamp it to the current
 * limits, and the normalized form drives the anchors of the fill and handle. Pointer presses and
 * normalized writes go through set_value, the one path that notifies listeners.
 */
#include "engine/ui/widgets/Slider.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/JsonValue.h"
#include "engine/math/scalar/Mathf.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace eng {

float Slider::Clamped(float v) const {
  if (std::isnan(v)) v = minValue;
  // Sorting the limits allows a reversed range: with minValue 10 and maxValue 0, values clamp to
  // [0, 10] and the normalized value rises as the value falls.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = Mathf::Clamp(v, lo, hi);
  if (wholeNumbers) v = Mathf::Round(v);
  return v;
}

// Clamped again on reading, since the limits are public and may have changed after value_ was
// stored.
float Slider::value() const { return Clamped(value_); }

void Slider::SetValueWithoutNotify(float v) {
  value_ = Clamped(v);
  UpdateVisuals();
}

void Slider::set_value(float v) {
  float before = value();
  SetValueWithoutNotify(v);
  // Compares clamped values, so pushing further past an end stays silent.
  if (value_ != before) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
  // An empty range would otherwise divide by zero.
  if (maxValue == minValue) return 0;
  return Mathf::Clamp01((value() - minValue) / (maxValue - minValue));
}

void Slider::set_normalizedValue(float n) {
  if (std::isnan(n)) return;
  // With limits 2 and 6, n = 0.25 gives 3.
  set_value(minValue + (maxValue - minValue) * Mathf::Clamp01(n));
}

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  if (RectTransform* f = fillRect.get()) {
    f->set_anchorMin(Vec2(0, f->anchorMin().y));
    f->set_anchorMax(Vec2(n, f->anchorMax().y));
    f->Apply();
  }
  if (RectTransform* h = handleRect.get()) {
    h->set_anchorMin(Vec2(n, h->anchorMin().y));
    h->set_anchorMax(Vec2(n, h->anchorMax().y));
    h->Apply();
  }
}

void Slider::OnPointerDown(const PointerEventData& e) {
  if (!IsInteractable()) return;
  RectTransform* area = fillRect ? fillRect->parentRect() : nullptr;
  if (!area) area = rectTransform();
  Canvas* canvas = gameObject()->GetComponentInParent<Canvas>(true);
  Vec2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position,
                                                                canvas ? canvas->eventCamera() : nullptr, local))
    return;
  Rect r = area->rect();
  if (r.width <= 0) return;
  set_normalizedValue((local.x - r.xMin()) / r.width);
}

void Slider::OnEnable() { UpdateVisuals(); }

bool Slider::LoadValue(Object* target, const eng::JsonValue& value, LoadContext& ctx) {
  if (!value.is_number()) {
    ctx.Error("expects a number");
    return false;
  }
  // Stored raw, without relying on the limits being loaded yet; value() clamps it later and
  // OnEnable updates the visuals.
  static_cast<Slider*>(target)->value_ = value.get<float>();
  return true;
}

void Slider::CopyValue(Object* target, const Object* source, const CopyContext&) {
  static_cast<Slider*>(target)->value_ = static_cast<const Slider*>(source)->value_;
}

}  // namespace eng

ENG_COMPONENT_NAMED(eng::Slider, eng::Selectable, "Slider")
ENG_FIELDS(eng::Slider, minValue, maxValue, wholeNumbers, fillRect, handleRect, onValueChanged)
ENG_REGISTRATION_STEP([] {
  // Adds "value" by hand because it is backed by the private value_ and needs its own load and
  // copy functions.
  eng::reflect::TypeRegistry::Get()
      .Entry(typeid(eng::Slider))
      .fields.push_back(eng::reflect::FieldInfo{"value", &eng::Slider::LoadValue, &eng::Slider::CopyValue});
})
