#include "engine/scene/Template.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace eng {

Template::~Template() {
  // The hierarchy is destroyed with the run; a template dies only then.
  if (GameObject* r = root_.get()) Runtime::Get().DestroyImmediate(r);
}

GameObject* Template::ObjectById(const std::string& id) const {
  auto it = ids_.find(id);
  return it == ids_.end() ? nullptr : it->second.get();
}

}  // namespace eng
