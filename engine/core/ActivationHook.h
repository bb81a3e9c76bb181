#pragma once
// A hook that runs when SetActive(true) makes an object active in the
// hierarchy, before its behaviours (and those below it) are enabled. The UI
// sets it: rectangles are placed only while active, and one that becomes
// active is placed at once.

//
// A second hook runs when an object's place among its parent's children
// changed: it got a new parent (`formerParent`: the old one), moved among
// its siblings, had its own active switch turned, or was marked for
// destruction. The UI sets it: a re-parented rectangle is placed again, and
// layout groups arrange their children again.

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace eng::detail {
using ActivationHook = void (*)(GameObject* nowActive);
void SetActivationHook(ActivationHook hook);

enum class HierarchyChange { Parent, SiblingOrder, ActiveSelf, Destroy };
using HierarchyHook = void (*)(Transform* t, Transform* formerParent, HierarchyChange change);
void SetHierarchyHook(HierarchyHook hook);
// Runs the hook, when one is set.
void HierarchyChanged(Transform* t, Transform* formerParent, HierarchyChange change);
}  // namespace eng::detail
