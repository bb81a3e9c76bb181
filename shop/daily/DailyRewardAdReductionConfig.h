#pragma once
// The daily calendar's ad-reduction variant: whether a video shortens the
// wait, and by which share of what remains.

#include "engine/core/Asset.h"
#include "engine/core/reflect/Record.h"

class DailyRewardAdReductionConfig : public eng::Asset {
 public:
  bool EnableAdReduction() const { return _enableAdReduction; }
  float ReductionPercent() const { return _reductionPercent; }

 private:
  template <class>
  friend struct eng::reflect::Record;
  bool _enableAdReduction = false;
  float _reductionPercent = 0.1f;
};
