#pragma once
// A hook that runs when SetActive(true) makes an object active in the
// hierarchy, before its behaviours (and those below it) are enabled. The UI
// sets it: rectangles are placed only while active, and one that becomes
// active is placed at once.

namespace eng {
class GameObject;
}

namespace eng::detail {
using ActivationHook = void (*)(GameObject* nowActive);
void SetActivationHook(ActivationHook hook);
}  // namespace eng::detail
