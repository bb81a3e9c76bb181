#pragma once
// Sizes its rectangle to the preferred size of the layout group on the same
// object, per axis (a scroll view's content growing with its grid).

#include "engine/core/Behaviour.h"
#include "engine/core/reflect/Record.h"

namespace eng {

class ContentSizeFitter : public Behaviour {
 public:
  enum class FitMode { Unconstrained, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  // True when the size changed.
  bool Fit();
};

}  // namespace eng

ENG_ENUM(eng::ContentSizeFitter::FitMode, Unconstrained, PreferredSize)
