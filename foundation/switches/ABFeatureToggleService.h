#pragma once
// Writes the forced values of the feature switches from the A/B value holder
// or, without a holder, from the remote configuration helper, and writes them
// again each time remote values become ready. Its start-up hook subscribes to
// the helper's ready event before the first scene loads.

#include <optional>
#include <string>

class ABmanager;

class ABFeatureToggleService {
 public:
  ABFeatureToggleService() = delete;

  // Start-up hook.
  static void Init();
  // Once per run: listens to OV_RemoteConfigHelper::OnRemoteReady.
  static void TrySubscribe();
  static bool Subscribed();
  // Applies the values of the live holder (which may be absent).
  static void OnRemoteReady();
  // abValue if present; else the helper's GetBool(key, fallback); else fallback.
  static bool GetBool(const std::string& key, bool fallback, std::optional<bool> abValue);
  // Sets foundation's five forced values and lets the audio manager re-read
  // them, then raises GameHooks::switchesChanged for the game's switch (the
  // destruction phase) and the HUD.
  static void Apply(ABmanager* ab);
};
