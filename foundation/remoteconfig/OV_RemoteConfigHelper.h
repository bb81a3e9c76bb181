#pragma once
// The one reader of remote configuration values. A key's text is merged from,
// first match wins: a runtime override (written by the developer menu), the
// SDK's remote value if not empty, the local configuration list's value if
// not empty, and the caller's default. GetBool has its own merge: an override
// counts only when it reads as a boolean, and a local true is not switched
// off by a remote false.
//
// The SDK's fetch-completed report becomes OnRemoteReady, raised on every
// completed fetch and on every save of the developer menu: listeners must
// tolerate repeats. The helper lives on its own object across scene loads;
// a second helper destroys its own object at creation.

#include <map>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/RunEvent.h"
#include "engine/scene/Template.h"
#include "foundation/remoteconfig/OV_LocalConfig.h"

class OV_RemoteConfigDebugMenu;

class OV_RemoteConfigHelper : public eng::Behaviour {
 public:
  // The live helper: set by the first instance, cleared when it is destroyed.
  static inline eng::Ref<OV_RemoteConfigHelper> Instance;
  // Raised when remote values are ready; the listener list belongs to the
  // run and is called as it stood when raised.
  static inline eng::RunEvent<> OnRemoteReady;

  // Editor-set.
  eng::Ref<OV_LocalConfig> localConfig;
  eng::Ref<eng::Template> debugMenuPrefab;
  bool enableDebugMenuInBuild = true;
  // Game-speed override written by the developer panel; 0 means off.
  float TempSpeed = 0;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  std::string GetString(const std::string& key, const std::string& defaultVal) const;
  int GetInt(const std::string& key, int defaultVal) const;
  float GetFloat(const std::string& key, float defaultVal) const;
  bool GetBool(const std::string& key, bool defaultVal) const;
  // The merged text; empty when no source has a value.
  std::string ZKPAnalytics_GetStringValue(const std::string& key) const;

  bool IsRemoteReady() const { return isRemoteReady; }
  OV_LocalConfig* LocalConfig() const { return localConfig.get(); }

  // Runtime overrides live for the run of the app and are never saved.
  void SetRuntimeOverride(const std::string& key, const std::string& value);
  bool RemoveRuntimeOverride(const std::string& key);
  void ClearRuntimeOverrides();
  bool TryGetRuntimeOverride(const std::string& key, std::string& value) const;

  // Raises OnRemoteReady when it has listeners (the argument changes nothing).
  void TriggerOnRemoteReadyEvent(bool remoteReady);

  // The developer menu; without one the visibility calls do nothing.
  bool HasDebugMenuInstance() const;
  // True while the helper makes its hidden menu at start: the menu then
  // leaves its rows to be built when it is first shown.
  bool MakingHiddenDebugMenu() const { return _makingHiddenDebugMenu; }
  bool IsDebugMenuVisible() const;
  void SetDebugMenuVisible(bool isVisible);
  void ToggleDebugMenuVisibility();

  // "true"/"false" in any case with blanks around, else exactly "1" or "0".
  static bool TryParseBoolValue(const std::string& text, bool& value);

 private:
  void SubscribeToRemoteFetchEvent();
  void OnRemoteConfigReady(bool fetchSucceeded);
  void CreateDebugMenu();
  // The value of the first local entry named `key` (nullptr without one).
  const std::string* LocalValue(const std::string& key) const;
  // A parsed float; false for text that is not a number (nothing is logged).
  static bool ParseFloatValue(const std::string& text, float& value);

  bool isRemoteReady = false;
  std::map<std::string, std::string> _runtimeOverrides;
  eng::Ref<OV_RemoteConfigDebugMenu> _debugMenuInstance;
  bool _canShowDebugMenu = false;
  bool _makingHiddenDebugMenu = false;
};
