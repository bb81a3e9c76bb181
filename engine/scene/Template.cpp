#include "engine/scene/Template.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace eng {

Template::~Template() {
  // The hierarchy is destroyed with the run; a template dies only then.
  if (root_ && detail::Resolve(root_->handle())) Runtime::Get().DestroyImmediate(root_);
}

GameObject* Template::ObjectById(const std::string& id) const {
  auto it = ids_.find(id);
  return it == ids_.end() ? nullptr : it->second;
}

}  // namespace eng
