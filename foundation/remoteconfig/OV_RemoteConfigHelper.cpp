/*
 * Merges runtime overrides, SDK values and the local list into typed answers, and passes the SDK's
 * fetch report on as the ready event. Awake claims the single instance, subscribes to the fetch
 * event and then creates the hidden menu, which writes back through SetRuntimeOverride and
 * TriggerOnRemoteReadyEvent. GetString, GetInt and GetFloat convert the text from
 * ZKPAnalytics_GetStringValue, while GetBool asks each source itself. Merged values are not
 * cached, so a changed source shows in the next read.
 */
#include "foundation/remoteconfig/OV_RemoteConfigHelper.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/text/Text.h"
#include "engine/math/space/Quat.h"
#include "engine/math/vector/Vec3.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Time.h"
#include "foundation/events/FirstInstance.h"
#include "foundation/remoteconfig/OV_RemoteConfigDebugMenu.h"
#include "foundation/sdk/ZKPAnalytics.h"

ENG_COMPONENT(OV_RemoteConfigHelper, eng::Behaviour)
ENG_FIELDS(OV_RemoteConfigHelper, localConfig, debugMenuPrefab, enableDebugMenuInBuild, TempSpeed)
ENG_METHODS(OV_RemoteConfigHelper, SetDebugMenuVisible, ToggleDebugMenuVisibility)

void OV_RemoteConfigHelper::Awake() {
  eng::Debug::logEnabled = true;
  _canShowDebugMenu = enableDebugMenuInBuild;

  // A second instance must stop here, or it would subscribe and create a menu of its own. The
  // claim also has to precede CreateDebugMenu, because the menu looks up Instance while it is
  // being created.
  if (!FirstInstance::Claim(Instance, this)) return;
  SubscribeToRemoteFetchEvent();
  CreateDebugMenu();
}

void OV_RemoteConfigHelper::Update() {
  // Written again every frame, so a nonzero value wins over other code that sets the time scale
  // earlier. Going back to 0 only stops the writing; the last scale stays until something else
  // changes it.
  if (TempSpeed != 0) eng::Time::set_timeScale(TempSpeed);
}

void OV_RemoteConfigHelper::OnDestroy() {
  ZKPAnalytics::OnRemoteFetchCompletedEvent -= eng::Bind(this, &OV_RemoteConfigHelper::OnRemoteConfigReady);
  // Only the owner clears the reference, so destroying a duplicate leaves the live helper
  // reachable.
  if (Instance.get() == this) Instance = nullptr;
}

void OV_RemoteConfigHelper::SubscribeToRemoteFetchEvent() {
  const auto handler = eng::Bind(this, &OV_RemoteConfigHelper::OnRemoteConfigReady);
  // Removing before adding keeps the handler registered once even if this runs again; a double
  // entry would raise OnRemoteReady twice per fetch.
  ZKPAnalytics::OnRemoteFetchCompletedEvent -= handler;
  ZKPAnalytics::OnRemoteFetchCompletedEvent += handler;
}

void OV_RemoteConfigHelper::OnRemoteConfigReady(bool) {
  // A failed fetch still ends the wait: the game goes on with local values.
  isRemoteReady = true;
  // The flag is set before the event goes out, so a listener that asks IsRemoteReady gets true.
  OnRemoteReady.Invoke();
}

void OV_RemoteConfigHelper::CreateDebugMenu() {
  if (!_canShowDebugMenu || !debugMenuPrefab || !debugMenuPrefab->root()) return;
  // Must be up for the whole Instantiate call and down right after it; left up, the menu would
  // never build its rows on enable.
  _makingHiddenDebugMenu = true;
  eng::GameObject* menuObject =
      eng::Object::Instantiate(debugMenuPrefab->root(), eng::Vec3(0, 0, 0), eng::Quat::identity);
  _makingHiddenDebugMenu = false;
  if (!menuObject) return;
  eng::Object::DontDestroyOnLoad(menuObject);
  _debugMenuInstance = menuObject->GetComponent<OV_RemoteConfigDebugMenu>();
  if (_debugMenuInstance)
    _debugMenuInstance->localConfig = localConfig;
  else
    eng::Debug::LogWarning("OV_RemoteConfigHelper:: debugMenuPrefab has no OV_RemoteConfigDebugMenu component.");
  // Also reached when the component is missing, so a wrong prefab does not stay on screen.
  menuObject->SetActive(false);
}

// ---- values ------------------------------------------------------------------

const std::string* OV_RemoteConfigHelper::LocalValue(const std::string& key) const {
  const OV_LocalConfig* config = localConfig.get();
  if (!config) return nullptr;
  const OV_ConfigItem* item = config->Find(key);
  // Points into the list's own item, so it is good only while the list is unchanged; the callers
  // here copy or parse it at once.
  return item ? &item->parameterValue : nullptr;
}

std::string OV_RemoteConfigHelper::ZKPAnalytics_GetStringValue(const std::string& key) const {
  // An override wins even when its text is empty. The remote and local values are then not
  // consulted, and GetString, GetInt and GetFloat return the caller's default.
  if (auto it = _runtimeOverrides.find(key); it != _runtimeOverrides.end()) return it->second;
  std::string remote = ZKPAnalytics::GetStringValue(key);
  if (!remote.empty()) return remote;
  if (const std::string* local = LocalValue(key); local && !local->empty()) return *local;
  return {};
}

std::string OV_RemoteConfigHelper::GetString(const std::string& key, const std::string& defaultVal) const {
  std::string text = ZKPAnalytics_GetStringValue(key);
  return text.empty() ? defaultVal : text;
}

int OV_RemoteConfigHelper::GetInt(const std::string& key, int defaultVal) const {
  const std::string text = ZKPAnalytics_GetStringValue(key);
  if (text.empty()) return defaultVal;
  int value = 0;
  // Numbers first, then the exact lowercase words: "12" gives 12 and "true" gives 1, while "True"
  // falls to the default.
  if (eng::text::ParseInt(text, value)) return value;
  if (text == "true") return 1;
  if (text == "false") return 0;
  return defaultVal;
}

bool OV_RemoteConfigHelper::ParseFloatValue(const std::string& text, float& value) {
  // "NaN", "Infinity" with its sign and values beyond the float range (an
  // infinity) are numbers here; callers that need an integer convert through
  // the saturating conversion.
  return eng::text::ParseFloatInvariant(text, value, eng::text::FloatOverflow::ToInfinity);
}

// The result can be NaN or infinite: "1e50" exceeds the float range and returns infinity, not the
// default. Callers that need a finite number must check.
float OV_RemoteConfigHelper::GetFloat(const std::string& key, float defaultVal) const {
  const std::string text = ZKPAnalytics_GetStringValue(key);
  if (text.empty()) return defaultVal;
  float value = 0;
  return ParseFloatValue(text, value) ? value : defaultVal;
}

bool OV_RemoteConfigHelper::TryParseBoolValue(const std::string& text, bool& value) {
  if (eng::text::ParseBool(text, value)) return true;
  if (text == "1") return value = true, true;
  if (text == "0") return value = false, true;
  // A failed parse still writes false, so the output is defined on every path.
  value = false;
  return false;
}

bool OV_RemoteConfigHelper::GetBool(const std::string& key, bool defaultVal) const {
  bool value = false;
  // An override such as "2" does not read as a boolean and is passed over, so the merge below
  // decides.
  if (auto it = _runtimeOverrides.find(key); it != _runtimeOverrides.end() && TryParseBoolValue(it->second, value))
    return value;

  bool remote = false;
  // Asks the SDK directly and not through the merged text, because the rule below must tell a
  // remote value from a local one.
  const bool remoteParsed = TryParseBoolValue(ZKPAnalytics::GetStringValue(key), remote);
  const std::string* localText = LocalValue(key);
  if (!localText) return remoteParsed ? remote : defaultVal;

  bool local = false;
  // Remote "0" with local "true" gives true; remote "1" with local "0" gives true; remote "0" with
  // local "0" gives false. An unreadable remote leaves the choice to the local value, and two
  // unreadable texts give the default.
  const bool localParsed = TryParseBoolValue(*localText, local);
  // A local true is not switched off by a remote false.
  if (remoteParsed && localParsed && !remote && local) return true;
  if (remoteParsed) return remote;
  if (localParsed) return local;
  return defaultVal;
}

// ---- runtime overrides -------------------------------------------------------

void OV_RemoteConfigHelper::SetRuntimeOverride(const std::string& key, const std::string& value) {
  // Only the key is checked. An empty value is stored and masks the other text sources, which
  // differs from removing the override.
  if (key.empty()) return;
  _runtimeOverrides.insert_or_assign(key, value);
}

bool OV_RemoteConfigHelper::RemoveRuntimeOverride(const std::string& key) {
  if (key.empty()) return false;
  return _runtimeOverrides.erase(key) > 0;
}

void OV_RemoteConfigHelper::ClearRuntimeOverrides() { _runtimeOverrides.clear(); }

// On a miss the output keeps what the caller had in it.
bool OV_RemoteConfigHelper::TryGetRuntimeOverride(const std::string& key, std::string& value) const {
  auto it = _runtimeOverrides.find(key);
  if (it == _runtimeOverrides.end()) return false;
  value = it->second;
  return true;
}

// Leaves isRemoteReady alone, so a menu save before the first completed fetch raises the event
// while IsRemoteReady still answers false.
void OV_RemoteConfigHelper::TriggerOnRemoteReadyEvent(bool) {
  if (OnRemoteReady.count() > 0) OnRemoteReady.Invoke();
}

// ---- developer menu ----------------------------------------------------------

bool OV_RemoteConfigHelper::HasDebugMenuInstance() const { return static_cast<bool>(_debugMenuInstance); }

bool OV_RemoteConfigHelper::IsDebugMenuVisible() const {
  OV_RemoteConfigDebugMenu* menu = _debugMenuInstance.get();
  return menu && menu->gameObject()->activeSelf();
}

// Activating a hidden menu runs its OnEnable, which rebuilds the rows from the current list.
void OV_RemoteConfigHelper::SetDebugMenuVisible(bool isVisible) {
  if (OV_RemoteConfigDebugMenu* menu = _debugMenuInstance.get()) menu->gameObject()->SetActive(isVisible);
}

void OV_RemoteConfigHelper::ToggleDebugMenuVisibility() {
  if (OV_RemoteConfigDebugMenu* menu = _debugMenuInstance.get())
    menu->gameObject()->SetActive(!menu->gameObject()->activeSelf());
}
