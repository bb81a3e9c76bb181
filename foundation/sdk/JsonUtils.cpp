/*
 * Renders dictionaries and arrays as one line of text by walking them in order. The two
 * ToJsonString overloads call each other for mixed nesting, and PlainText supplies the leaves.
 * Keys and strings go in unescaped, so the result is for reading, not for a JSON parser.
 */
#include "foundation/sdk/JsonUtils.h"

#include "engine/core/text/Text.h"

std::string JsonUtils::PlainText(const Value& value) {
  // std::visit needs a callable overload for every alternative of Value. The container overloads
  // return nothing because ToJsonString handles those before it asks for plain text.
  struct Visitor {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(std::int32_t i) const { return eng::text::Int(i); }
    std::string operator()(std::int64_t i) const { return eng::text::Int(i); }
    std::string operator()(float f) const { return eng::text::Float(f); }
    std::string operator()(double d) const { return eng::text::Double(d); }
    std::string operator()(const Dictionary&) const { return {}; }
    std::string operator()(const Array&) const { return {}; }
  };
  return std::visit(Visitor{}, value.v);
}

std::string JsonUtils::ToJsonString(const Dictionary* dictionary) {
  if (!dictionary) return "NULL";
  // The brackets carry their own spaces, so an empty dictionary comes out as "{  }" with two.
  std::string out = "{ ";
  bool first = true;
  for (const auto& [key, value] : *dictionary) {
    if (!first) out += ", ";
    first = false;
    out += "\"" + key + "\": ";
    if (const auto* nested = std::get_if<Dictionary>(&value.v))
      out += ToJsonString(nested);
    else if (const auto* array = std::get_if<Array>(&value.v))
      out += ToJsonString(*array);
    else if (!std::holds_alternative<std::monostate>(value.v))
      out += "\"" + PlainText(value) + "\"";
  }
  out += " }";
  return out;
}

std::string JsonUtils::ToJsonString(const Array& array) {
  std::string out = "[ ";
  bool first = true;
  // An absent element still gets its separator: 1, absent, 2 becomes "[ 1, , 2 ]".
  for (const Value& element : array) {
    if (!first) out += ", ";
    first = false;
    if (const auto* nested = std::get_if<Dictionary>(&element.v))
      out += ToJsonString(nested);
    else if (const auto* inner = std::get_if<Array>(&element.v))
      out += ToJsonString(*inner);
    else
      out += PlainText(element);
  }
  out += " ]";
  return out;
}
