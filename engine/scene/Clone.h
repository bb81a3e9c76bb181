#pragma once
// Copies an object hierarchy: objects, components and the registered fields
// of every component. References that point inside the copied hierarchy are
// remapped to the copies; others stay. The copy is built detached (not live);
// the caller makes it live.

#include <unordered_map>

namespace eng {

class GameObject;
class Object;

using CloneMap = std::unordered_map<const Object*, Object*>;

GameObject* CloneHierarchy(const GameObject* original, CloneMap& map);

}  // namespace eng
