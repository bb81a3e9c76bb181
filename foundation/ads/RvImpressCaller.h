#pragma once
// Placed on a rewarded-video button or panel: reports "rvImpression" with its
// location each time it is enabled (unless startcallOff), or when called.

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"

class RvImpressCaller : public eng::Behaviour {
 public:
  std::string EventName;      // the placement's location text
  bool startcallOff = false;  // true: no report of its own when enabled

  void OnEnable() override;
  // Sends "rvImpression" for `location`, only while the SDK facade exists.
  void RvImpressionEvent(std::string location);
  // The same report for any caller (video gates report their own impressions).
  static void Report(std::string location);
  void CallImpression(std::string addVal);
};
