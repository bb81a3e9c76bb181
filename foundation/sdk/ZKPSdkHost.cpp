/*
 * Forwards each native report, text unchanged, to the class that owns the matching feature;
 * reading the text is left to that class.
 */
#include "foundation/sdk/ZKPSdkHost.h"

#include "engine/scene/Reflection.h"
#include "foundation/sdk/ZKPAnalytics.h"
#include "foundation/sdk/ZKPInterstitials.h"
#include "foundation/sdk/ZKPPrivacySettings.h"
#include "foundation/sdk/ZKPRewardedAds.h"

void ZKPSdkHost::OnRemoteFetchCompleted(std::string json) { ZKPAnalytics::HandleRemoteFetchCompleted(json); }
void ZKPSdkHost::OnRewardedClosed(std::string json) { ZKPRewardedAds::HandleClosed(json); }
void ZKPSdkHost::OnInterstitialClosed(std::string json) { ZKPInterstitials::HandleClosed(json); }
void ZKPSdkHost::OnPrivacySettingsClosed(std::string json) { ZKPPrivacySettings::HandleClosed(json); }

// The method list names the handlers again, so renaming one or adding a report means changing this
// list too.
ENG_COMPONENT(ZKPSdkHost, eng::Behaviour)
ENG_METHODS(ZKPSdkHost, OnRemoteFetchCompleted, OnRewardedClosed, OnInterstitialClosed, OnPrivacySettingsClosed)
