/*
 * Drives one health bar shared by many targets. Both fill methods turn health into a fraction,
 * then either set the fill at once for a new target or glide to it through TweenFill. They learn
 * of a new target differently: SetDroneFiller is told by its start flag, while SetFiller compares
 * the name with the last one it saw.
 */
#include "run/obstacles/PlaneHealthShow.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/tween/Tweens.h"
#include "run/hud/BarFill.h"

ENG_COMPONENT(PlaneHealthShow, eng::Behaviour)
ENG_FIELDS(PlaneHealthShow, Filler, anim, startScale, Obsname, isRingBar, objName, isStart, mainCam)
ENG_METHODS(PlaneHealthShow, DisableObj)

void PlaneHealthShow::Awake() {
  // The bar may be hidden in the scene and first shown by a hit, so the
  // scale is taken at creation as well as at start.
  startScale = transform()->localScale().x;
  scaleKnown_ = true;
}

void PlaneHealthShow::Start() {
  if (!scaleKnown_) startScale = transform()->localScale().x;
  if (!mainCam)
    if (eng::Camera* cam = eng::Camera::main()) mainCam = cam->transform();
}

void PlaneHealthShow::TweenFill(float to, float duration) {
  eng::Image* fill = Filler.get();
  if (!fill) return;
  // The tween outlives this call, so its callbacks hold a Ref and test it each time in case the
  // image is gone by then.
  eng::Ref<eng::Image> f = fill;
  // An earlier fill tween may still be running after quick hits; two at once would both write
  // fillAmount.
  eng::tw::Kill(fill);
  eng::tw::To([f] { return f ? f->fillAmount : 0.f; },
              [f](float v) {
                if (f) f->fillAmount = v;
              },
              to, duration)
      .SetTarget(fill)
      .SetLink(gameObject());
}

void PlaneHealthShow::SetDroneFiller(float value, float maximum, eng::Vec3 position, bool start, eng::Transform* parent,
                                     const std::string& name) {
  gameObject()->SetActive(true);
  const float fraction = BarFill::Ratio(value, maximum);
  if (start) {
    if (parent) transform()->SetParent(parent, true);
    Obsname = name;
    if (Filler) {
      // A tween left over from the previous target would overwrite the fill set here.
      eng::tw::Kill(Filler.get());
      Filler->fillAmount = fraction;
    }
    if (isRingBar) transform()->set_localScale(eng::Vec3(startScale, startScale, startScale));
  } else {
    if (anim) anim->SetTrigger("shake");
    // A later hit can come from a target other than the one the bar hangs on, since each target
    // tracks its own first hit. The bar then moves over to the new parent, but still glides to the
    // new fraction.
    if (name != Obsname) {
      Obsname = name;
      if (parent) transform()->SetParent(parent, true);
    }
    TweenFill(fraction, 0.2f);
  }
  // Placed last, after any change of parent, so the bar ends at the requested world position.
  transform()->set_position(position);
}

void PlaneHealthShow::SetFiller(const std::string& name, float total, float current, eng::Vec3 position,
                                eng::Transform* parent) {
  const bool newTarget = name != objName;
  if (newTarget) objName = name;
  isStart = newTarget;
  eng::Transform* t = transform();
  t->set_position(position);
  if (parent) t->SetParent(parent, true);
  if (mainCam) t->LookAt(mainCam.get());
  if (anim) anim->SetTrigger("shake");
  const float fraction = BarFill::Ratio(current, total);
  // A new target makes the bar bounce to its starting scale over half a second with the fill
  // already correct; repeated hits only move the fill.
  if (newTarget) {
    eng::tw::Scale(t, eng::Vec3(startScale, startScale, startScale), 0.5f)
        .SetEase(eng::tw::Ease::InOutBounce)
        .SetLink(gameObject());
    if (Filler) {
      eng::tw::Kill(Filler.get());
      Filler->fillAmount = fraction;
    }
  } else {
    TweenFill(fraction, 0.2f);
    if (anim) anim->SetTrigger("shake");
  }
}

void PlaneHealthShow::DisableObj() { gameObject()->SetActive(false); }
