#pragma once
// Whether the daily calendar opens by itself at the first menu entry.

#include "engine/core/Asset.h"
#include "engine/core/reflect/Record.h"

class DailyRewardEntryPopupConfig : public eng::Asset {
 public:
  bool EnableAutoPopupOnEntry() const { return _enableAutoPopupOnEntry; }

 private:
  template <class>
  friend struct eng::reflect::Record;
  bool _enableAutoPopupOnEntry = true;
};
