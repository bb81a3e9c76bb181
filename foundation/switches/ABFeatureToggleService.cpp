/*
 * Works out five feature switches once remote configuration is ready and pushes them to the
 * systems that use them. Startup runs Init, which subscribes once; the ready event then leads
 * through OnRemoteReady to Apply, which reads the values, sets each switch and finally tells the
 * audio and the game hooks.
 */
#include "foundation/switches/ABFeatureToggleService.h"

#include "engine/core/Runtime.h"
#include "engine/core/reflect/Registration.h"
#include "engine/scene/SceneManager.h"
#include "foundation/GameHooks.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "foundation/remoteconfig/OV_RemoteConfigHelper.h"
#include "foundation/switches/BulletVolumeSwitch.h"
#include "foundation/switches/EnhancedFeedbacks.h"
#include "foundation/switches/FireModeSwitch.h"
#include "foundation/switches/HpBarSwitch.h"
#include "foundation/switches/MidFlightDistanceSwitch.h"

namespace {

struct ABFeatureToggleServiceState final : eng::RuntimeService {
  bool subscribed = false;
};

ABFeatureToggleServiceState& State() { return eng::Runtime::Get().Service<ABFeatureToggleServiceState>(); }

}  // namespace

void ABFeatureToggleService::Init() { TrySubscribe(); }

void ABFeatureToggleService::TrySubscribe() {
  auto& s = State();
  // A second subscription would make one ready event apply the switches twice.
  if (s.subscribed) return;
  s.subscribed = true;
  OV_RemoteConfigHelper::OnRemoteReady += eng::BindStatic(&ABFeatureToggleService::OnRemoteReady);
}

bool ABFeatureToggleService::Subscribed() { return State().subscribed; }

void ABFeatureToggleService::OnRemoteReady() { Apply(ABmanager::Instance.get()); }

bool ABFeatureToggleService::GetBool(const std::string& key, bool fallback, std::optional<bool> abValue) {
  // A value from ABmanager wins even when it is false: false here with true in the remote
  // configuration gives false. The helper is asked only when there is no such value, and the
  // fallback serves when there is no helper either.
  if (abValue) return *abValue;
  const OV_RemoteConfigHelper* helper = OV_RemoteConfigHelper::Instance.get();
  return helper ? helper->GetBool(key, fallback) : fallback;
}

void ABFeatureToggleService::Apply(ABmanager* ab) {
  const std::optional<bool> none;
  const bool fastDestruction =
      GetBool("fast_destruction_eb", false, ab ? std::optional(ab->fast_destruction_eb()) : none);
  const bool distanceHp = GetBool("distance_hp_eb", false, ab ? std::optional(ab->distance_hp_eb()) : none);
  const bool shootingSound = GetBool("shooting_sound_eb", false, ab ? std::optional(ab->shooting_sound_eb()) : none);
  const bool enhancedFeedbacks =
      GetBool("enhanced_feedbacks_eb", false, ab ? std::optional(ab->enhanced_feedbacks_eb()) : none);
  const bool fireMode = GetBool("6_firemode", false, ab ? std::optional(ab->fire_mode()) : none);

  // One flag drives both the health bar and the mid-flight distance, so the two change together.
  HpBarSwitch::SetForceUseNewHpBar(distanceHp);
  MidFlightDistanceSwitch::SetForceEnabled(distanceHp);
  BulletVolumeSwitch::SetForceUseActiveVolume(shootingSound);
  EnhancedFeedbacks::SetForceEnabled(enhancedFeedbacks);  // raises ConfigChanged when it changes
  FireModeSwitch::SetForceEnabled(fireMode);

  // Runs after the bullet volume switch is set, so the audio is configured with the new value.
  if (AudioManager* audio = AudioManager::instance.get()) audio->ApplyAudioConfigWithSwitches();
  // The game's switches (the destruction phase) and the HUD's fire mode.
  GameHooks::switchesChanged.Invoke(
      GameHooks::SwitchValues{fastDestruction, distanceHp, shootingSound, enhancedFeedbacks, fireMode});
}

ENG_REGISTRATION_STEP([] { eng::Startup::Register("ABFeatureToggleService.Init", &ABFeatureToggleService::Init); })
