#pragma once
// Easing functions: map the linear time fraction t (0..1) of a tween to the
// fraction of its change. Every ease gives 0 at t = 0 and 1 at t = 1; the back
// and elastic eases leave 0..1 in between.

#include "engine/core/reflect/Record.h"

namespace eng::tw {

enum class Ease {
  Unset,  // the default of the tween it is set on (out-quad for a tween, linear for a sequence)
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  InElastic,
  OutElastic,
  InOutElastic,
};

inline constexpr float kDefaultOvershoot = 1.70158f;

// `overshootOrAmplitude` is the overshoot of the back eases and the amplitude
// of the elastic eases (at least 1); `period` is the elastic period, 0 for the
// default (0.3, or 0.45 for in-out). Unset evaluates as out-quad.
float Evaluate(Ease e, float t01, float overshootOrAmplitude = kDefaultOvershoot, float period = 0);

}  // namespace eng::tw

// Scene and data files name eases as written here ("OutBack").
ENG_ENUM(eng::tw::Ease, Unset, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic,
         InOutCubic, InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo, InCirc,
         OutCirc, InOutCirc, InBack, OutBack, InOutBack, InBounce, OutBounce, InOutBounce, InElastic, OutElastic,
         InOutElastic)
