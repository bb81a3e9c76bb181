/*
 * Shows the saved step of the level cycle on the menu and keeps the current step pulsing. Awake
 * reads the preferences and SetLevel switches the markers on; AnimateCurrentLevel and ExtraAnim
 * then call each other in turn, through the tween's completion and a delayed Invoke. SaveLevel
 * moves only the stored step, so a strip that is already awake keeps showing the old one.
 */
#include "run/hud/levelprogress.h"

#include "engine/core/GameObject.h"
#include "engine/math/scalar/RtMath.h"
#include "engine/scene/Reflection.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "foundation/RunPrefKeys.h"

void levelprogress::Awake() {
  Currentlevel = eng::Prefs::GetInt(RunPrefKeys::LevelProgress, 0);
  levelNoPref = eng::Prefs::GetInt(RunPrefKeys::LevelNo, 0);
  SetLevel();
  if (levelNoPref < 3 && lootBoxObj) lootBoxObj->SetActive(true);
}

void levelprogress::SetLevel() {
  if (levelParent) {
    for (int i = 0; i < levelParent->childCount(); ++i) {
      eng::Transform* marker = levelParent->GetChild(i);
      // With Currentlevel 2, markers 0 and 1 show child 1, marker 2 shows child 0, and later
      // markers stay as they are.
      if (i == Currentlevel) {
        if (eng::Transform* current = marker->GetChild(0)) current->gameObject()->SetActive(true);
      } else if (i < Currentlevel) {
        if (eng::Transform* done = marker->GetChild(1)) done->gameObject()->SetActive(true);
      }
    }
  }
  AnimateCurrentLevel();
}

void levelprogress::AnimateCurrentLevel() {
  // A step outside the strip (only the developer panel writes one) pulses
  // nothing.
  if (Currentlevel < 0 || Currentlevel >= static_cast<int>(Levels.size())) return;
  eng::Transform* step = Levels[static_cast<std::size_t>(Currentlevel)].get();
  if (!step) return;
  eng::tw::PunchScale(step, eng::Vec3(0.12f, 0.12f, 0.12f), 0.4f, 7, 0.6f)
      .SetLoops(2, eng::tw::LoopType::Restart)
      .SetLink(gameObject())
      .OnComplete([self = eng::Ref<levelprogress>(this)] {
        if (self) self->ExtraAnim();
      });
}

// The call goes by name, so a renamed AnimateCurrentLevel needs this string and the ENG_METHODS
// entry changed too.
void levelprogress::ExtraAnim() { Invoke("AnimateCurrentLevel", 0.7f); }

void levelprogress::SaveLevel() {
  int step = eng::Prefs::GetInt(RunPrefKeys::LevelProgress, 0);
  eng::Prefs::SetInt(RunPrefKeys::LevelProgress, step == 4 ? 0 : eng::RtMath::SaturatingAdd(step, 1));
}

ENG_COMPONENT(levelprogress, eng::Behaviour)
ENG_FIELDS(levelprogress, levelParent, Currentlevel, Levels, lootBoxObj, levelNoPref)
ENG_METHODS(levelprogress, SetLevel, AnimateCurrentLevel, ExtraAnim)
