// Registration of the animation types for scene files.
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/Reflection.h"

// The registered names leave out the eng namespace. Only Animator lists fields here; the two asset
// types are registered without a field list.
ENG_ASSET_NAMED(eng::AnimationClip, eng::Asset, "AnimationClip")
ENG_ASSET_NAMED(eng::AnimatorController, eng::Asset, "AnimatorController")
ENG_COMPONENT_NAMED(eng::Animator, eng::Behaviour, "Animator")
ENG_FIELDS(eng::Animator, speed, controller, controllerPath)
