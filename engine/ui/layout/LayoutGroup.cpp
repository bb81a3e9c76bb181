/*
 * Supplies what the concrete groups share: which children take part, what size each counts as, and
 * how one is placed from the left or top edge. It also gathers the values a layout depends on, so
 * that a change can be noticed by comparison. A group registers with the layout rebuilder while
 * enabled and starts out marked.
 */
#include "engine/ui/layout/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace eng {

namespace {
// One enabled element that ignores the layout is enough, whatever other elements on the object
// say.
bool Ignored(const GameObject* go) {
  for (LayoutElement* e : go->GetComponents<LayoutElement>())
    if (e->enabled() && e->ignoreLayout) return true;
  return false;
}
}  // namespace

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* t : transform()->children()) {
    GameObject* go = t->gameObject();
    // Tests the child's own active flag, so children still count while a parent is hidden. An
    // object waiting to be destroyed is still listed but must not hold a place.
    if (!go->activeSelf() || go->destroyPending()) continue;
    auto* rt = go->GetComponent<RectTransform>();
    if (!rt || Ignored(go)) continue;
    out.push_back(rt);
  }
  return out;
}

Vec2 LayoutGroup::ChildSize(const RectTransform* child) {
  Vec2 size = child->rect().size();
  for (LayoutElement* e : child->gameObject()->GetComponents<LayoutElement>()) {
    if (!e->enabled()) continue;
    // Zero is a valid preferred size; negative means none. A 100 by 40 child with a preferred
    // width of 60 and height of -1 counts as 60 by 40. With several enabled elements, the last one
    // that sets an axis wins.
    if (e->preferredWidth >= 0) size.x = e->preferredWidth;
    if (e->preferredHeight >= 0) size.y = e->preferredHeight;
  }
  return size;
}

void LayoutGroup::PlaceChild(RectTransform* child, int axis, float inset, float size) {
  child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, inset, size);
}

// Two equal lists mean the same inputs as far as they are recorded here. Sizes come from
// ChildSize, so a changed preferred size shows up as well as a resized rectangle.
std::vector<float> LayoutGroup::Signature() const {
  std::vector<float> s;
  auto* own = GetComponent<RectTransform>();
  if (own) {
    Vec2 size = own->rect().size();
    s.insert(s.end(), {size.x, size.y});
  }
  s.insert(s.end(),
           {static_cast<float>(padding.left), static_cast<float>(padding.right), static_cast<float>(padding.top),
            static_cast<float>(padding.bottom), spacing, static_cast<float>(childAlignment)});
  for (RectTransform* c : LayoutChildren()) {
    Vec2 size = ChildSize(c);
    // The ID makes a reordering visible even when the children are the same size.
    s.insert(s.end(), {static_cast<float>(c->GetInstanceID()), size.x, size.y, c->pivot().x, c->pivot().y});
  }
  return s;
}

// Holds the group's own settings alone, so checking them needs no walk over the children.
LayoutGroup::Settings LayoutGroup::CurrentSettings() const {
  return Settings{{static_cast<float>(padding.left), static_cast<float>(padding.right), static_cast<float>(padding.top),
                   static_cast<float>(padding.bottom), spacing, static_cast<float>(childAlignment)}};
}

bool LayoutGroup::SettingsChanged() {
  const Settings now = CurrentSettings();
  if (now == settings_) return false;
  // Storing the new values makes each change count once; the next call returns false until
  // something changes again.
  settings_ = now;
  return true;
}

void LayoutGroup::OnEnable() {
  // Children or the rectangle may have changed while the group was off, so it comes back marked.
  marked_ = true;
  LayoutRebuilder::Register(this);
}

void LayoutGroup::OnDisable() { LayoutRebuilder::Unregister(this); }

}  // namespace eng

ENG_COMPONENT_NAMED(eng::LayoutGroup, eng::Behaviour, "LayoutGroup")
ENG_FIELDS(eng::LayoutGroup, padding, spacing, childAlignment)
