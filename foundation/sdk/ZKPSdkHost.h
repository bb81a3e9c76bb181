#pragma once
// The SDK's core service component on its host object: it receives the
// native side's reports (JSON text) and hands them to the game-side classes.

#include <string>

#include "engine/core/Behaviour.h"

class ZKPSdkHost : public eng::Behaviour {
 public:
  void OnRemoteFetchCompleted(std::string json);
  void OnRewardedClosed(std::string json);
  void OnInterstitialClosed(std::string json);
  void OnPrivacySettingsClosed(std::string json);
};
