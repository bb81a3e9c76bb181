#include "engine/device/native/NativeValue.h"

#include <nlohmann/json.hpp>

namespace eng::native {

std::string Value::ToText() const {
  if (none()) return "none";
  if (auto* b = AsBool()) return *b ? "true" : "false";
  if (auto* i = AsInt()) return std::to_string(*i);
  if (auto* d = AsDouble()) return nlohmann::json(*d).dump();
  // Invalid UTF-8 is replaced rather than thrown on, so any string prints.
  return nlohmann::json(*AsString()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace eng::native
