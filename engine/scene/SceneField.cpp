/*
 * Wraps the JSON library and the per-type codecs in plain functions that the SceneField templates
 * call for each value they load. The accessors mostly trust their caller, who must test the kind
 * of a value before reading it.
 */
#include "engine/scene/SceneField.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/JsonValue.h"
#include "engine/math/color/Color.h"
#include "engine/math/curve/AnimationCurve.h"
#include "engine/math/vector/Vec2.h"
#include "engine/math/vector/Vec2Int.h"
#include "engine/math/vector/Vec3.h"
#include "engine/math/vector/Vec3Int.h"
#include "engine/storage/json/Json.h"
#include "engine/storage/json/MathCodecs.h"

namespace eng::detail {

bool JsonIsNull(const eng::JsonValue& j) { return j.is_null(); }
bool JsonIsArray(const eng::JsonValue& j) { return j.is_array(); }
bool JsonIsObject(const eng::JsonValue& j) { return j.is_object(); }
bool JsonIsString(const eng::JsonValue& j) { return j.is_string(); }
// The library's own size() counts an object's members and gives 1 for a number or string, hence
// the array test.
std::size_t JsonSize(const eng::JsonValue& j) { return j.is_array() ? j.size() : 0; }
// No range check: i must be below JsonSize(j).
const eng::JsonValue& JsonAt(const eng::JsonValue& j, std::size_t i) { return j[i]; }
// get_ref throws if the value is not a string. The result points into the document and lives no
// longer than that value.
const std::string& JsonString(const eng::JsonValue& j) { return j.get_ref<const std::string&>(); }

void JsonForEachMember(const eng::JsonValue& j, void* self,
                       void (*visit)(void* self, const std::string& key, const eng::JsonValue& value)) {
  if (!j.is_object()) return;
  for (auto it = j.begin(); it != j.end(); ++it) visit(self, it.key(), it.value());
}

void AppendIndex(std::string& path, std::size_t i) {
  // Room for the 20 digits of the largest 64-bit index. to_chars writes no terminator, so the end
  // pointer bounds the append: "items" with 3 becomes "items[3]".
  char digits[24];
  auto end = std::to_chars(digits, digits + sizeof digits, i).ptr;
  path += '[';
  path.append(digits, end);
  path += ']';
}

#define ENG_PLAIN_VALUE(T) \
  bool ReadPlainValue(const eng::JsonValue& j, T& out) { return json::Codec<T>::Read(j, out); }
// long and long long are distinct types even at equal width, so both need an overload.
ENG_PLAIN_VALUE(bool)
ENG_PLAIN_VALUE(char)
ENG_PLAIN_VALUE(signed char)
ENG_PLAIN_VALUE(unsigned char)
ENG_PLAIN_VALUE(short)
ENG_PLAIN_VALUE(unsigned short)
ENG_PLAIN_VALUE(int)
ENG_PLAIN_VALUE(unsigned)
ENG_PLAIN_VALUE(long)
ENG_PLAIN_VALUE(unsigned long)
ENG_PLAIN_VALUE(long long)
ENG_PLAIN_VALUE(unsigned long long)
ENG_PLAIN_VALUE(float)
ENG_PLAIN_VALUE(double)
ENG_PLAIN_VALUE(std::string)
ENG_PLAIN_VALUE(std::vector<bool>)
ENG_PLAIN_VALUE(Vec2)
ENG_PLAIN_VALUE(Vec3)
ENG_PLAIN_VALUE(Vec2Int)
ENG_PLAIN_VALUE(Vec3Int)
ENG_PLAIN_VALUE(Color)
ENG_PLAIN_VALUE(AnimationCurve)
#undef ENG_PLAIN_VALUE

}  // namespace eng::detail
