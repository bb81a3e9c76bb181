#pragma once
// The base scene's tutorial screen: its header and info rows pop in one
// after another, then its continue button; closing puts back what it hid.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/color/Color.h"
#include "engine/routine/Routine.h"
#include "engine/ui/graphics/Image.h"

class infopanel : public eng::Behaviour {
 public:
  eng::Ref<eng::Image> bg;
  eng::Color StartColor = eng::Color(0, 0, 0, 0);
  eng::Color bgColor = eng::Color(0, 0, 0, 0.8f);
  eng::Ref<eng::GameObject> header, header1;
  std::vector<eng::Ref<eng::GameObject>> infos, newinfos, arrows;
  eng::Ref<eng::GameObject> continueButton, fullButton;
  std::vector<eng::Ref<eng::GameObject>> disableObj;
  bool playerBase = true;
  eng::Ref<eng::GameObject> upgradePanel;

  void OpenInfoPanel();
  void CloseInfoPanel();

 private:
  eng::Routine Open();
};
