#pragma once
// Hash maps keyed by text that are looked up with a string_view or a literal
// without making a std::string first:
//
//   StringMap<Asset*> byPath;
//   byPath.find(std::string_view("templates/ring_row"));

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {

struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

template <class V>
using StringMap = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;

}  // namespace eng
