#pragma once
// The developer menu of remote values: one row per entry of the local
// configuration list, each with an input field that accepts only characters
// of the entry's type. Saving writes the edited rows as runtime overrides of
// the remote configuration helper (and into the local list, in memory),
// re-applies the feature switches, hides the menu and raises OnRemoteReady.
// The menu the helper makes hidden at start builds its rows when first shown,
// so that booting does not pay for rows nobody looks at.

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/Template.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/widgets/Toggle.h"
#include "foundation/remoteconfig/OV_LocalConfig.h"

class OV_RemoteConfigDebugMenu : public eng::Behaviour {
 public:
  // Editor-set.
  eng::Ref<eng::Template> rowPrefab;
  eng::Ref<eng::Transform> parameterListParentObject;
  eng::Ref<eng::Text> warningMessage;
  eng::Ref<eng::Toggle> useRemoteConfigToggle;
  // The list shown; the helper hands over its own.
  eng::Ref<OV_LocalConfig> localConfig;

  void Awake() override;
  void OnEnable() override;

  // Rebuilds the rows from the local configuration list.
  void RepopulateMenu();
  // Bound to the save button.
  void SaveNewValuesAndTriggerRemoteReady();
  // Bound to the (hidden) remote-config toggle; it has no effect.
  void ChangeUseRemoteConfig(bool useRemoteConfig);
  void ChangeConfig(OV_LocalConfig* config);
  void ShowWarningMessage(const std::string& typeValue, const std::string& sufix);
  void ClearWarningMessage();

  // One row: its name label and its value field.
  using Row = std::pair<eng::Ref<eng::Text>, eng::Ref<eng::InputField>>;
  // The rows in list order; none before the menu was first filled.
  const std::optional<std::vector<Row>>& debugMenuList() const { return _debugMenuList; }
  const std::set<std::string>& changedKeys() const { return _changedKeys; }

  // Whether `added` may be typed into a field of `type` holding `text`.
  static bool IsAcceptedCharacter(OV_ConfigType type, const std::string& text, char added);

 private:
  // Takes the helper's local list when it has one; false (logged) when
  // there is no list.
  bool ResolveConfig();
  void AddRow(const OV_ConfigItem& item);
  char ValidateInput(OV_ConfigType type, const std::string& text, char added);

  std::optional<std::vector<Row>> _debugMenuList;
  std::set<std::string> _changedKeys;
};
