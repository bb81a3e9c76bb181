#pragma once
// Path text helpers. Paths are built with "/" on every platform.

#include <string>
#include <string_view>

namespace eng {

struct Path {
  // a + "/" + b, without doubling a "/" that ends a; b alone when a is empty
  // or b is absolute (starts with "/").
  static std::string Combine(std::string_view a, std::string_view b);
  // Replaces the extension of the last path segment ("a/b.json", ".csv" ->
  // "a/b.csv"); adds one when there is none. `ext` may be given with or
  // without its dot; an empty `ext` removes the extension and its dot.
  static std::string ChangeExtension(std::string_view path, std::string_view ext);
  // The part after the last "/" (the whole text when there is none).
  static std::string GetFileName(std::string_view path);
  // The part before the last "/" ("" when there is none, "/" for a file at the root).
  static std::string GetDirectoryName(std::string_view path);
};

}  // namespace eng
