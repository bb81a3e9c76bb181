#include "engine/device/native/NativeValue.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonValue.h"

namespace eng::native {

std::string Value::ToText() const {
  if (none()) return "none";
  if (auto* b = AsBool()) return *b ? "true" : "false";
  if (auto* i = AsInt()) return std::to_string(*i);
  if (auto* d = AsDouble()) return eng::JsonValue(*d).dump();
  // Invalid UTF-8 is replaced rather than thrown on, so any string prints.
  return eng::JsonValue(*AsString()).dump(-1, ' ', false, eng::JsonValue::error_handler_t::replace);
}

}  // namespace eng::native
