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

  // Due at the next canvas update: the group on its object was marked, or
  // its own rectangle changed (see LayoutGroup), or the fit modes changed.
  void MarkDue() { due_ = true; }
  // Whether a fit is due (and then it is no longer due).
  bool TakeDue();

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool due_ = true;
  FitMode lastHorizontal_ = FitMode::Unconstrained, lastVertical_ = FitMode::Unconstrained;
};

}  // namespace eng

ENG_ENUM(eng::ContentSizeFitter::FitMode, Unconstrained, PreferredSize)
