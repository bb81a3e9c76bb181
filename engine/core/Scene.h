/*
 * A small value holding just a scene id, compared by that id; whatever else it reports comes from
 * the Runtime's scene records when asked.
 */
#pragma once
// A handle to a loaded scene.

#include <string>
#include <vector>

namespace eng {

class GameObject;

struct Scene {
  Scene() = default;
  explicit Scene(int id) : id_(id) {}

  bool IsValid() const;
  const std::string& name() const;
  const std::string& path() const;
  int buildIndex() const;
  bool isLoaded() const { return IsValid(); }
  std::vector<GameObject*> GetRootGameObjects() const;
  int handle() const { return id_; }

  bool operator==(const Scene& o) const { return id_ == o.id_; }

 private:
  // 0 means no scene: IsValid() refuses it without a lookup.
  int id_ = 0;
};

}  // namespace eng
