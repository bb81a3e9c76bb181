/*
 * Builds the rows of the developer menu and carries their edits back into the configuration.
 * RepopulateMenu resolves the list and creates rows through AddRow, whose field callbacks filter
 * typed characters and note touched keys in _changedKeys. SaveNewValuesAndTriggerRemoteReady later
 * walks those same rows, stores the touched ones and raises the ready event last, so that
 * listeners read the new values. Rows must have been filled once before a save; otherwise it logs
 * a warning and stops.
 */
#include "foundation/remoteconfig/OV_RemoteConfigDebugMenu.h"

#include <string_view>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Reflection.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "foundation/remoteconfig/OV_RemoteConfigHelper.h"
#include "foundation/switches/ABFeatureToggleService.h"

ENG_COMPONENT(OV_RemoteConfigDebugMenu, eng::Behaviour)
ENG_FIELDS(OV_RemoteConfigDebugMenu, rowPrefab, parameterListParentObject, warningMessage, useRemoteConfigToggle,
           localConfig)
ENG_METHODS(OV_RemoteConfigDebugMenu, RepopulateMenu, SaveNewValuesAndTriggerRemoteReady, ChangeUseRemoteConfig,
            ClearWarningMessage)

namespace {

// The first object named `name` below `root` (depth first, inactive ones too).
eng::Transform* FindDescendant(eng::Transform* root, std::string_view name) {
  // Each child is tested before its own descendants, and root itself is never compared. With
  // children A (holding an X) and then X, a search for X returns the one inside A.
  for (eng::Transform* child : root->children()) {
    if (child->gameObject()->name() == name) return child;
    if (eng::Transform* found = FindDescendant(child, name)) return found;
  }
  return nullptr;
}

// Null both when no object has the name and when the first one found lacks a T; the search does
// not go on to a second object of that name.
template <class T>
T* FindPart(eng::GameObject* row, std::string_view name) {
  eng::Transform* part = FindDescendant(row->transform(), name);
  return part ? part->gameObject()->GetComponent<T>() : nullptr;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetterOrDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The warning's type text and suffix for a refused character.
std::pair<std::string, std::string> WarningParts(OV_ConfigType type) {
  switch (type) {
    case OV_ConfigType::Int: return {"Integer", ""};
    case OV_ConfigType::Float: return {"Float", ""};
    case OV_ConfigType::Bool: return {"Bool", "(0 or 1)"};
    // Leaves the switch for the shared return below, which also answers for a value outside the
    // enum.
    case OV_ConfigType::String: break;
  }
  return {"String", ""};
}

}  // namespace

void OV_RemoteConfigDebugMenu::Awake() {
  eng::Object::DontDestroyOnLoad(gameObject());
  ClearWarningMessage();
  if (eng::Toggle* toggle = useRemoteConfigToggle.get()) toggle->gameObject()->SetActive(false);
}

void OV_RemoteConfigDebugMenu::OnEnable() {
  // The helper raises this flag around its Instantiate call, so an enable during creation only
  // resolves the list. Later enables find the flag down and rebuild the rows, which discards
  // unsaved edits.
  if (OV_RemoteConfigHelper* helper = OV_RemoteConfigHelper::Instance.get();
      helper && helper->MakingHiddenDebugMenu()) {
    (void)ResolveConfig();
    return;
  }
  RepopulateMenu();
}

bool OV_RemoteConfigDebugMenu::ResolveConfig() {
  // The helper's list takes precedence over one already held here, so a list given to ChangeConfig
  // survives this call only while the helper has none.
  if (OV_RemoteConfigHelper* helper = OV_RemoteConfigHelper::Instance.get(); helper && helper->LocalConfig())
    localConfig = helper->LocalConfig();
  if (localConfig) return true;
  eng::Debug::LogWarning("OV_RemoteConfigDebugMenu:: localConfig is null.");
  return false;
}

void OV_RemoteConfigDebugMenu::RepopulateMenu() {
  if (!ResolveConfig()) return;
  OV_LocalConfig* config = localConfig.get();
  // Done before the prefab check: with a missing prefab the row list exists but is empty, and a
  // save then runs with nothing to write. Clearing the keys along with it keeps edits of old rows
  // from being applied to new ones.
  _debugMenuList.emplace();
  _changedKeys.clear();
  eng::Transform* parent = parameterListParentObject.get();
  if (!parent || !rowPrefab || !rowPrefab->root()) {
    eng::Debug::LogWarning("OV_RemoteConfigDebugMenu:: rowPrefab or parameterListParentObject is not set; no rows.");
    return;
  }
  // Collected first: the list of children must not change under the loop.
  std::vector<eng::GameObject*> oldRows;
  for (eng::Transform* child : parent->children()) oldRows.push_back(child->gameObject());
  for (eng::GameObject* old : oldRows) eng::Object::Destroy(old);

  for (const OV_ConfigItem& item : config->parameterList) AddRow(item);
}

void OV_RemoteConfigDebugMenu::AddRow(const OV_ConfigItem& item) {
  eng::GameObject* row = eng::Object::Instantiate(rowPrefab->root(), parameterListParentObject.get(), false);
  if (!row) return;
  const std::string typeName(eng::reflect::EnumName(item.parameterValueType));
  const std::string name = item.parameterName;

  eng::Text* nameLabel = FindPart<eng::Text>(row, "ParameterName");
  eng::InputField* valueField = FindPart<eng::InputField>(row, "ParameterValue");
  if (nameLabel) nameLabel->text = name;
  if (eng::Text* typeLabel = FindPart<eng::Text>(row, "ParameterValueType")) typeLabel->text = typeName;
  if (eng::Text* description = FindPart<eng::Text>(row, "ParameterDes"))
    description->text = name + "(" + typeName + ")";
  // Such a row stays visible but never joins _debugMenuList, so a save passes over it.
  if (!nameLabel || !valueField) {
    eng::Debug::LogWarning("OV_RemoteConfigDebugMenu:: row of '" + name +
                           "' lacks its ParameterName text or ParameterValue input field; it cannot be edited.");
    return;
  }

  // The local value, not the merged one: the menu edits the local list.
  valueField->text = item.parameterValue;
  // The callbacks reach the menu through this Ref and test it on every call, since a field may
  // still fire when the menu is gone. Without a menu the validator refuses the character.
  eng::Ref<OV_RemoteConfigDebugMenu> self = this;
  const OV_ConfigType type = item.parameterValueType;
  valueField->onValidateInput = [self, type](const std::string& text, int, char added) -> char {
    OV_RemoteConfigDebugMenu* menu = self.get();
    return menu ? menu->ValidateInput(type, text, added) : '\0';
  };
  // Added after the initial text is set, so filling the row cannot mark its key as edited. The
  // name is captured by copy and does not depend on the list item. Typing a value and then
  // restoring it still counts as an edit.
  valueField->onValueChanged.AddListener([self, name](std::string) {
    if (OV_RemoteConfigDebugMenu* menu = self.get()) menu->_changedKeys.insert(name);
  });
  _debugMenuList->emplace_back(nameLabel, valueField);
}

bool OV_RemoteConfigDebugMenu::IsAcceptedCharacter(OV_ConfigType type, const std::string& text, char added) {
  switch (type) {
    case OV_ConfigType::Int: return IsDigit(added);
    case OV_ConfigType::Float: return IsDigit(added) || added == '.';
    // One character at most: an empty field takes "0" or "1", and a field holding "1" refuses
    // everything.
    case OV_ConfigType::Bool: return text.empty() && (added == '0' || added == '1');
    case OV_ConfigType::String: break;
  }
  // The whole text must stay a letter or digit followed by letters, digits
  // and "_,.;".
  const std::string candidate = text + added;
  // The candidate contains at least the added character, so front() is valid for an empty field
  // too. Typing "_" first is refused, while "_" after "a" passes.
  if (!IsLetterOrDigit(candidate.front())) return false;
  for (char c : candidate.substr(1))
    if (!IsLetterOrDigit(c) && c != '_' && c != ',' && c != '.' && c != ';') return false;
  return true;
}

// Returns the character to keep it or '\0' to refuse it. A warning stays up until the next
// accepted character, a save or another clear.
char OV_RemoteConfigDebugMenu::ValidateInput(OV_ConfigType type, const std::string& text, char added) {
  if (IsAcceptedCharacter(type, text, added)) {
    ClearWarningMessage();
    return added;
  }
  const auto [typeText, suffix] = WarningParts(type);
  ShowWarningMessage(typeText, suffix);
  return '\0';
}

void OV_RemoteConfigDebugMenu::SaveNewValuesAndTriggerRemoteReady() {
  ClearWarningMessage();
  if (!_debugMenuList) {
    eng::Debug::LogWarning("OV_RemoteConfigDebugMenu:: debugMenuList is not initialized.");
    return;
  }
  OV_RemoteConfigHelper* helper = OV_RemoteConfigHelper::Instance.get();
  // Without a helper no edit is written, yet the switches are still re-applied and the menu still
  // closes.
  if (helper) {
    for (const auto& [label, field] : *_debugMenuList) {
      // The label text serves as the key. Untouched rows must be skipped because an override
      // outranks the remote value: with local "5" and remote "8", saving an untouched row would
      // pin the key to "5" and hide the 8.
      if (!label || !field || !_changedKeys.count(label->text)) continue;
      const std::string& name = label->text;
      const std::string& value = field->text;
      // Rows are filled from the local list, so writing the value there makes the next rebuild
      // show what was saved.
      if (OV_LocalConfig* config = localConfig.get())
        if (OV_ConfigItem* item = config->Find(name)) item->parameterValue = value;
      helper->SetRuntimeOverride(name, value);
    }
  }
  // Runs after the overrides are stored and before the ready event, so listeners find the switches
  // already re-applied.
  ABFeatureToggleService::Apply(ABmanager::Instance.get());
  // The touched keys are not cleared here; the rebuild on the next enable does that.
  gameObject()->SetActive(false);
  if (helper) helper->TriggerOnRemoteReadyEvent(true);
}

void OV_RemoteConfigDebugMenu::ChangeUseRemoteConfig(bool) {}

// Swaps the list only. Rows already on screen still show the former list until RepopulateMenu
// runs.
void OV_RemoteConfigDebugMenu::ChangeConfig(OV_LocalConfig* config) { localConfig = config; }

void OV_RemoteConfigDebugMenu::ShowWarningMessage(const std::string& typeValue, const std::string& sufix) {
  eng::Text* warning = warningMessage.get();
  if (!warning) return;
  warning->text = "You have entered an invalid character. Please enter " + typeValue + " value " + sufix;
  warning->gameObject()->SetActive(true);
}

void OV_RemoteConfigDebugMenu::ClearWarningMessage() {
  eng::Text* warning = warningMessage.get();
  if (!warning) return;
  warning->text.clear();
  warning->gameObject()->SetActive(false);
}
