#pragma once
// The canvas of the three currency counters (cash, bricks, skip tickets). It
// switches the counters between the default and the armory (hangar) layout,
// hides their plus signs when the new store entry points are off remotely,
// makes sure a remote configuration helper exists, and shows the developer
// button once the debug lock has been passed.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/color/Color.h"
#include "engine/scene/MediaAssets.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "engine/ui/graphics/Image.h"

class DebugModeProtection;
class DebugPanel;

class CommonCanvas : public eng::Behaviour {
 public:
  eng::Ref<eng::RectTransform> cashParent, brickParent, skipItParent;
  std::vector<eng::Ref<eng::Image>> currencyImg;
  eng::Ref<eng::RectTransform> hangarcashPos, hangarbrickPos, hangarskipItPos, hangarskipBrickItPos;
  eng::Ref<eng::Sprite> hangarSprite;
  eng::Color hangarColor = eng::Color(1, 1, 1, 1);
  eng::Ref<eng::RectTransform> defaultcashPos, defaultbrickPos, defaultskipItPos, defaultskipBrickItPos;
  eng::Ref<eng::Sprite> defaultSprite;
  eng::Color defaultColor = eng::Color(1, 1, 1, 1);
  std::vector<eng::Ref<eng::GameObject>> plusSign;
  eng::Ref<eng::GraphicRaycaster> graphicRay;
  eng::Ref<eng::RectTransform> cashtextP, skipitstextP;
  eng::Ref<eng::GameObject> DebugButton;
  eng::Ref<DebugModeProtection> _debugModeProtection;
  eng::Ref<eng::Template> remoteConfigHelperPrefab;

  void Awake() override;
  void Start() override;

  void EnsureRemoteConfigHelper();
  void SetHangarUI(bool isBaseEnabled);
  void SetDefaultUI(bool isBaseEnabled);
  void ChangeDebugButtonState(bool passed);
  void SetDebugActive(bool isActive);
  void ToggleDebugMenu();
  static DebugPanel* GetDebugPanelInstance();

 private:
  void ApplyLayout(eng::RectTransform* cash, eng::RectTransform* brick, eng::RectTransform* skipIt, eng::Sprite* sprite,
                   eng::Color color);
};
