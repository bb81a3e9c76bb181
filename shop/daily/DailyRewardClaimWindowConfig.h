#pragma once
// Whether a money day of the daily calendar goes through the claim window.

#include "engine/core/Asset.h"
#include "engine/core/reflect/Record.h"

class DailyRewardClaimWindowConfig : public eng::Asset {
 public:
  bool EnableClaimWindow() const { return _enableClaimWindow; }

 private:
  template <class>
  friend struct eng::reflect::Record;
  bool _enableClaimWindow = false;
};
