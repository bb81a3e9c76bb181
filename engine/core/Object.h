#pragma once
// Base of every engine object: game objects, components and assets.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"

namespace eng {

class GameObject;
class Transform;
struct Vec3;
struct Quat;

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Game objects and components come from pools of blocks (ObjectPool.h).
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size) noexcept;

  int GetInstanceID() const { return instanceId_; }
  const std::string& name() const { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }
  Handle handle() const { return handle_; }

  // Deferred to the end of the frame (or `delaySeconds` of game time later).
  static void Destroy(Object* o, float delaySeconds = 0);
  static void DestroyImmediate(Object* o);
  // Moves a root object (or the root of a component's object) into the
  // persistent scene.
  static void DontDestroyOnLoad(Object* o);

  // Lookups over the loaded scenes, in creation order. Defined in Lookup.h.
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false);
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
  // Also inactive objects and templates (filter with scene().IsValid()).
  template <class T>
  static std::vector<T*> FindObjectsOfTypeAll();

  template <class T>
  static T* Instantiate(T* original, Transform* parent = nullptr, bool worldPositionStays = false);
  template <class T>
  static T* Instantiate(T* original, const Vec3& pos, const Quat& rot, Transform* parent = nullptr);

 private:
  int instanceId_;
  Handle handle_;
  std::string name_;
};

namespace detail {
// Instantiate's untyped core: copies the hierarchy of `original` (a game
// object) and returns the copy's root.
GameObject* InstantiateObject(GameObject* original, Transform* parent, bool worldPositionStays);
GameObject* InstantiateObject(GameObject* original, const Vec3& pos, const Quat& rot, Transform* parent);
}  // namespace detail

}  // namespace eng
