/*
 * Each method passes its JSON text unchanged to the static handler of one service, so parsing and
 * state stay with the services.
 */
#include "foundation/ZKPSdkHost.h"

#include "engine/scene/Reflection.h"
#include "foundation/ZKPAnalytics.h"
#include "foundation/ZKPInterstitials.h"
#include "foundation/ZKPPrivacySettings.h"
#include "foundation/ZKPRewardedAds.h"

void ZKPSdkHost::OnRemoteFetchCompleted(std::string json) { ZKPAnalytics::HandleRemoteFetchCompleted(json); }
void ZKPSdkHost::OnRewardedClosed(std::string json) { ZKPRewardedAds::HandleClosed(json); }
void ZKPSdkHost::OnInterstitialClosed(std::string json) { ZKPInterstitials::HandleClosed(json); }
void ZKPSdkHost::OnPrivacySettingsClosed(std::string json) { ZKPPrivacySettings::HandleClosed(json); }

// The methods are listed for reflection; a new one to be reached by name belongs in this list too.
ENG_COMPONENT(ZKPSdkHost, eng::Behaviour)
ENG_METHODS(ZKPSdkHost, OnRemoteFetchCompleted, OnRewardedClosed, OnInterstitialClosed, OnPrivacySettingsClosed)
