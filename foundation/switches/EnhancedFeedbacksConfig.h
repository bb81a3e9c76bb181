#pragma once
// The enhanced-feedbacks switch's configuration: the A/B test's name for
// diagnostics and whether the enhanced feedbacks are on.

#include <string>

#include "engine/core/Asset.h"
#include "engine/core/reflect/Record.h"

class EnhancedFeedbacksConfig : public eng::Asset {
 public:
  // The name the asset is loaded under from the resources folder.
  static constexpr const char* ResourceName = "EnhancedFeedbacksConfig";

  const std::string& AbTestName() const { return _abTestName; }
  bool UseEnhancedFeedbacks() const { return _useEnhancedFeedbacks; }

 private:
  template <class>
  friend struct eng::reflect::Record;
  std::string _abTestName;
  bool _useEnhancedFeedbacks = true;
};
