#pragma once
// The base scene's developer toggles: each button switches a part of the
// scene off and on (light, the base's objects and components, buildings,
// the timer, the UI, water, the frame rate, the shield, the environment) to
// find what costs performance, and tints its own image green while on; a
// slider drives a material's threshold.

#include <array>
#include <vector>

#include "base/buildings/BaseBuilding.h"
#include "engine/camera/Light.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/MediaAssets.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/widgets/Slider.h"

class checkmanager : public eng::Behaviour {
 public:
  static constexpr int kToggles = 16;

  eng::Ref<eng::Light> DirLight;
  eng::Ref<eng::GameObject> BaseObject, PlayerBaseObject;  // the objects of the base and the base screen
  eng::Ref<eng::Behaviour> Base, PlayerBase;               // their components
  std::vector<eng::Ref<BaseBuilding>> baseBld;             // the buildings
  eng::Ref<eng::GameObject> timer, UI;
  std::vector<eng::Ref<eng::GameObject>> WaterObj;
  eng::Ref<eng::GameObject> sheildObj, environObj;
  eng::Ref<eng::Material> Changemat, orgMat, cutOffMat;
  eng::Ref<eng::Slider> MatSlider;
  std::vector<eng::Ref<eng::Image>> HighLightColor;  // one per toggle, by number

  void LightGrey();
  void LightOff();
  void OVBaseObj();
  void PLBaseObj();
  void StopMatCk();
  void AllBuildings();
  void OVBaseScrp();
  void PLBaseScrp();
  void Timer();
  void PressUI();
  void StopAction();
  void ChangeMat();
  void Water();
  void Target30();
  void ShieldBtn();
  void Envi();
  void UpdateSlider();

  bool IsOn(int toggle) const { return toggle >= 0 && toggle < kToggles && _on[static_cast<std::size_t>(toggle)]; }

 private:
  // Flips a toggle, tints its image and gives its new state.
  bool Flip(int toggle);
  std::array<bool, kToggles> _on{};
};
