/*
 * Edits saved progress so that a chosen level can be played next. OnEnable copies the stored level
 * index into _currentLvlNr, which the step buttons change, show and write back. Load takes the
 * typed number instead and also derives the rocket-level counters, the loop position and the cycle
 * progress from it. Both routes pass a scene number to the level loader, while a speed change goes
 * to the remote-configuration helper. Load, the step buttons and the speed change ask Unlocked
 * first and stop while the lock is closed.
 */
#include "devtools/DebugPanel.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "engine/core/Transform.h"
#include "engine/scene/Reflection.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/widgets/InputField.h"
#include "foundation/DebugLockSession.h"
#include "foundation/RunPrefKeys.h"
#include "foundation/events/FirstInstance.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "foundation/remoteconfig/OV_RemoteConfigHelper.h"
#include "progression/catalogue/SavingNameSO.h"
#include "progression/stores/IapDataSaver.h"
#include "run/levelloader.h"

ENG_COMPONENT(DebugPanel, eng::Behaviour)
ENG_FIELDS(DebugPanel, txtInput_levelNr, txtInput_Bricks, txtInput_Cash, txtInput_Skip, iapDataSaver, saveData,
           _levelLoader, remoteConfigHelper)
ENG_METHODS(DebugPanel, SetSelfActive, Load, AddLevelNr, SubLevelNr, ChangeLeavelNr, ResetLevelProgressNr,
            ReadLocalData, WriteLocalData, RefreashUI, ChangeSpeed2, AddBrick, AddCash, AddSkip, SetUpgradePrice,
            ClearPersistentData, onValueChanged)

namespace {
// Load falls back on this without an ABmanager; rocket levels 16 to 34 then loop, 19 in all.
constexpr int kDefaultLoopStart = 16;  // the remote loop start's own default
}  // namespace

namespace DebugPanelText {
// The whole text as a decimal integer (surrounding blanks allowed).
bool TryParseInt(const std::string& text, int& out) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return false;
  const auto last = text.find_last_not_of(" \t");
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  // from_chars accepts a minus sign but no plus, so a leading plus is stepped over.
  if (*begin == '+') ++begin;
  const auto [ptr, ec] = std::from_chars(begin, end, out);
  // Both tests are needed: "12a" stops before the end, and a number beyond the int range sets ec.
  // After "12a" out already holds 12 although the result is false.
  return ec == std::errc() && ptr == end;
}
}  // namespace DebugPanelText

using DebugPanelText::TryParseInt;

bool DebugPanel::Unlocked(const char* action) const {
  if (DebugLockSession::IsUnlocked()) return true;
  eng::Debug::LogWarning(std::string("DebugPanel:: ") + action + " is refused: the debug lock is closed.");
  return false;
}

bool DebugPanel::TryParseCount(const std::string& text, int& out) {
  // Parsed into a local first, so out keeps its old value when the text is refused.
  int value = 0;
  if (!TryParseInt(text, value) || value < 0) return false;
  out = value;
  return true;
}

bool DebugPanel::LoopStartUsable(int loopStart) {
  if (loopStart >= 0 && loopStart < kOrderedRocketLevels) return true;
  eng::Debug::LogWarning("DebugPanel:: loop start " + std::to_string(loopStart) + " is outside 0.." +
                         std::to_string(kOrderedRocketLevels - 1) + "; randomNoPref is not written.");
  return false;
}

void DebugPanel::Awake() { FirstInstance::Register(Instance, this); }

void DebugPanel::OnEnable() {
  Helper();
  if (!_levelLoader) _levelLoader = eng::Object::FindObjectOfType<levelloader>(true);
  // The index must be read first, because RefreashUI shows _currentLvlNr and not the preference.
  ReadLocalData();
  RefreashUI();
}

void DebugPanel::SetSelfActive(bool isActive) {
  // Only showing needs the lock; the panel can be hidden at any time.
  if (isActive && !Unlocked("SetSelfActive")) return;
  eng::Transform* parent = transform()->parent();
  eng::GameObject* target = parent ? parent->gameObject() : gameObject();
  target->SetActive(isActive);
}

int DebugPanel::RocketLevelsBefore(int levelNumber) {
  // Level 12 has index 11 with 11 / 5 = 2 boss levels before it, so 9 rocket levels. Levels 5 and
  // 6 both give 4, since a boss level adds none.
  const int index = levelNumber - 1;
  return index - index / kCycle;
}

void DebugPanel::Load() {
  if (!Unlocked("Load")) return;
  int a = 0;
  // Level numbers start at 1: the level index written is never negative.
  if (!txtInput_levelNr || !TryParseInt(txtInput_levelNr->text, a) || a < 1) return;
  eng::Prefs::SetInt(LEVEL_NO_PREF, a - 1);
  const int b = RocketLevelsBefore(a);
  eng::Prefs::SetInt(RunPrefKeys::RocketLevelNo, b);
  eng::Prefs::SetInt(RunPrefKeys::UpgradeStatsLevelNo, b);
  // Level 50 gives b = 40; with loop start 16 the stored value is 16 + 5 % 19 = 21. An unusable
  // loop start leaves the old value in place while the rest of the jump is still saved.
  if (b >= kOrderedRocketLevels) {
    const ABmanager* ab = ABmanager::Instance.get();
    const int loopStart = ab ? ab->LevelLoopStart() : kDefaultLoopStart;
    // A loop start at or past the ordered levels leaves no loop to step
    // through (a modulus of zero or less).
    if (LoopStartUsable(loopStart))
      eng::Prefs::SetInt(RunPrefKeys::RandomLevelNo,
                         loopStart + (b - kOrderedRocketLevels) % (kOrderedRocketLevels - loopStart));
  }
  // Level 12 leaves remainder 2, so scene 1 and progress 1; level 10 leaves 0, so the boss scene
  // and progress 4.
  if (a % kCycle != 0) {
    SetLoaderScene(1);
    eng::Prefs::SetInt(LEVEL_PROGRESS_NO, a % kCycle - 1);
  } else {
    SetLoaderScene(2);
    eng::Prefs::SetInt(LEVEL_PROGRESS_NO, kCycle - 1);
  }
  eng::Prefs::Save();
}

void DebugPanel::AddLevelNr() {
  if (!Unlocked("AddLevelNr")) return;
  ChangeLeavelNr(_currentLvlNr + 1);
  SetLoaderScene(_currentLvlNr + 1 < kCycle ? 1 : 2);
  RefreashUI();
  WriteLocalData();
}

void DebugPanel::SubLevelNr() {
  if (!Unlocked("SubLevelNr")) return;
  ChangeLeavelNr(_currentLvlNr - 1);
  SetLoaderScene(_currentLvlNr + 1 < kCycle ? 1 : 2);
  RefreashUI();
  WriteLocalData();
}

// Stepping down from index 0 stays at 0, which RefreashUI shows as level 1.
void DebugPanel::ChangeLeavelNr(int value) { _currentLvlNr = std::max(0, value); }

void DebugPanel::ResetLevelProgressNr() {
  if (Unlocked("ResetLevelProgressNr")) SetLoaderScene(_currentLvlNr + 1 > kCycle - 1 ? 2 : 1);
}

void DebugPanel::ReadLocalData() { _currentLvlNr = eng::Prefs::GetInt(LEVEL_NO_PREF, 0); }

void DebugPanel::WriteLocalData() {
  if (!Unlocked("WriteLocalData")) return;
  eng::Prefs::SetInt(LEVEL_NO_PREF, _currentLvlNr);
  eng::Prefs::Save();
}

void DebugPanel::RefreashUI() {
  if (txtInput_levelNr) txtInput_levelNr->text = std::to_string(_currentLvlNr + 1);
}

void DebugPanel::SetLoaderScene(int buildIndex) {
  // Searched again here, so a loader that appeared after OnEnable is still found.
  if (!_levelLoader) _levelLoader = eng::Object::FindObjectOfType<levelloader>(true);
  levelloader* loader = _levelLoader.get();
  if (!loader) {
    eng::Debug::LogWarning("DebugPanel:: levelloader is not found.");
    return;
  }
  loader->ResetLeveProgressNr(buildIndex);
}

OV_RemoteConfigHelper* DebugPanel::Helper() {
  // The registered instance is tried before the scene search, and an empty reference is looked up
  // again on the next call.
  if (!remoteConfigHelper) remoteConfigHelper = OV_RemoteConfigHelper::Instance;
  if (!remoteConfigHelper) remoteConfigHelper = eng::Object::FindObjectOfType<OV_RemoteConfigHelper>(true);
  return remoteConfigHelper.get();
}

void DebugPanel::ChangeSpeed2(float speed) {
  if (!Unlocked("ChangeSpeed2")) return;
  OV_RemoteConfigHelper* helper = Helper();
  if (!helper) {
    eng::Debug::LogWarning("DebugPanel:: OV_RemoteConfigHelper is not found.");
    return;
  }
  helper->TempSpeed = speed;
}
