/*
 * Switches parts of the base scene off and on, one numbered toggle per button method. Each of
 * these methods calls Flip, which stores the new state and tints the button's image, and then
 * applies that state to its target. On means that the test is in force, so most targets are hidden
 * or disabled while their toggle is on. UpdateSlider stands apart and uses no toggle.
 */
#include "devtools/checkmanager.h"

#include "base/PlayerBase.h"
#include "engine/loop/Application.h"
#include "engine/scene/Reflection.h"

ENG_COMPONENT(checkmanager, eng::Behaviour)
ENG_FIELDS(checkmanager, DirLight, BaseObject, PlayerBaseObject, Base, PlayerBase, baseBld, timer, UI, WaterObj,
           sheildObj, environObj, Changemat, orgMat, cutOffMat, MatSlider, HighLightColor)
ENG_METHODS(checkmanager, LightGrey, LightOff, OVBaseObj, PLBaseObj, StopMatCk, AllBuildings, OVBaseScrp, PLBaseScrp,
            Timer, PressUI, StopAction, ChangeMat, Water, Target30, ShieldBtn, Envi, UpdateSlider)

namespace {
void Show(const eng::Ref<eng::GameObject>& go, bool shown) {
  if (eng::GameObject* g = go.get()) g->SetActive(shown);
}
void Enable(const eng::Ref<eng::Behaviour>& b, bool enabled) {
  if (eng::Behaviour* c = b.get()) c->set_enabled(enabled);
}
}  // namespace

// The index is not checked here, so callers must pass 0 to kToggles - 1. HighLightColor may be
// shorter than the toggle list: a toggle without an image still flips.
bool checkmanager::Flip(int toggle) {
  bool& on = _on[static_cast<std::size_t>(toggle)];
  on = !on;
  if (toggle < static_cast<int>(HighLightColor.size()))
    if (eng::Image* image = HighLightColor[static_cast<std::size_t>(toggle)].get())
      image->color = on ? eng::Color(0, 1, 0, 1) : eng::Color(1, 1, 1, 1);
  return on;
}

void checkmanager::LightGrey() {
  const bool on = Flip(0);
  if (eng::Light* light = DirLight.get()) light->color = on ? eng::Color(0.5f, 0.5f, 0.5f, 1) : eng::Color(1, 1, 1, 1);
}
void checkmanager::LightOff() {
  const bool on = Flip(1);
  if (eng::Light* light = DirLight.get()) light->set_enabled(!on);
}
// The state is negated because on means hidden: the first press makes toggle 2 true and passes
// false to SetActive. Flip runs even when the object is missing.
void checkmanager::OVBaseObj() { Show(BaseObject, !Flip(2)); }
void checkmanager::PLBaseObj() { Show(PlayerBaseObject, !Flip(3)); }
void checkmanager::StopMatCk() {
  const bool on = Flip(4);
  for (const auto& building : baseBld)
    if (BaseBuilding* b = building.get()) b->canCheck = !on;
}
void checkmanager::AllBuildings() {
  const bool on = Flip(5);
  for (const auto& building : baseBld)
    if (BaseBuilding* b = building.get()) b->gameObject()->SetActive(!on);
}
void checkmanager::OVBaseScrp() { Enable(Base, !Flip(6)); }
void checkmanager::PLBaseScrp() { Enable(PlayerBase, !Flip(7)); }
void checkmanager::Timer() { Show(timer, !Flip(8)); }
void checkmanager::PressUI() { Show(UI, !Flip(9)); }
void checkmanager::StopAction() {
  const bool on = Flip(10);
  // The leading :: is needed because the member PlayerBase hides the class of the same name. The
  // cast gives null for another component type, and then only the toggle changes.
  if (auto* screen = dynamic_cast<::PlayerBase*>(PlayerBase.get())) screen->StopAction = on;
}
void checkmanager::ChangeMat() {
  // Flip comes before the null test, so the toggle and its tint change even when the chosen
  // material is not assigned.
  eng::Material* material = Flip(11) ? Changemat.get() : orgMat.get();
  if (!material) return;
  for (const auto& building : baseBld)
    if (const BaseBuilding* b = building.get())
      for (const auto& part : b->_buildingParts)
        if (eng::MeshRenderer* renderer = part.get()) renderer->set_material(material);
}
void checkmanager::Water() {
  const bool on = Flip(12);
  for (const auto& water : WaterObj) Show(water, !on);
}
// Switching off sets 60, not the rate that was in force before.
void checkmanager::Target30() { eng::Application::targetFrameRate = Flip(13) ? 30 : 60; }
void checkmanager::ShieldBtn() { Show(sheildObj, !Flip(14)); }
void checkmanager::Envi() { Show(environObj, !Flip(15)); }

void checkmanager::UpdateSlider() {
  eng::Material* material = cutOffMat.get();
  const eng::Slider* slider = MatSlider.get();
  if (material && slider) material->SetFloat("_threshold", slider->value());
}
